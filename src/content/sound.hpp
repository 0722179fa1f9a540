#pragma once
// Every sound of the game, made by our own synthesizer. Effects are short clips rendered on
// first play; music tracks are streamed: each renders any stretch on demand from its sequence,
// so a track never sits whole in memory and start-up does no audio work at all.
// Lists come in a fixed order and each clip is created once (the same pointer on every call).
#include <vector>

#include "platform/engine/audio.hpp"

namespace content {

constexpr int kSampleRate = 44100;

// The effect lists the music helper picks from at random.
std::vector<eng::ClipPtr> dieClips();       // the craft is destroyed
std::vector<eng::ClipPtr> crystalClips();   // a crystal is collected
std::vector<eng::ClipPtr> startClips();     // a run starts or continues
std::vector<eng::ClipPtr> overloadClips();  // the tank runs dry and the engine chokes
std::vector<eng::ClipPtr> damageClips();    // an enemy hits the craft, or a rocket gets one
std::vector<eng::ClipPtr> keltClips();      // the super cut-scene's sting
eng::ClipPtr portalClip();
eng::ClipPtr bonusPortalClip();
eng::ClipPtr rocketClip();
eng::ClipPtr clickClip();     // a button
eng::ClipPtr purchaseClip();  // something bought
eng::ClipPtr chestClip();     // the lucky chest opens
std::vector<eng::ClipPtr> allEffectClips();

// Music: streamed tracks of a minute and more each.
std::vector<eng::ClipPtr> musicRegular();  // the regular list
std::vector<eng::ClipPtr> musicTop();      // the alternative list (two tracks or more)
std::vector<eng::ClipPtr> musicBonus();    // the bonus level

}  // namespace content
