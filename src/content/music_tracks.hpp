#pragma once
// The plans of the game's music tracks (internal to content/; sound.hpp hands out the clips).
#include <vector>

#include "content/music.hpp"

namespace content::music {

std::vector<TrackPlan> regularTracks();  // three
std::vector<TrackPlan> topTracks();      // two
std::vector<TrackPlan> bonusTracks();    // one

}  // namespace content::music
