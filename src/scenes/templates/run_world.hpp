#pragma once
// The world's part of the run scene: the scroller's templates and layout, the enemy alert marker,
// the music helper's sources and clip lists, the craft's contact handler with its floating texts,
// the rocket and hit effect of the launcher, and the scrolling backgrounds.
#include "platform/engine/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/services/game_context.hpp"
#include "scenes/templates/world_templates.hpp"

class GameHelper;
class MusicHelper;
class Parallaxer;
class TapController;

namespace scenes {

struct RunWorldParts {
    Parallaxer& parallaxer;
    MusicHelper& music;
    GameHelper& game;          // its backgrounds (BG, BonusLevel_BG, the flashes) are already set
    TapController& tap;
    eng::GameObject& craft;    // carries the craft's trigger shape and animator
    eng::Animator& cameraRig;  // receives "Shake"
};

// Fills in the world; call it once the craft and the backgrounds exist.
WorldTemplates addRunWorld(eng::Scene& scene, const services::GameContext& context, RunWorldParts parts);

}  // namespace scenes
