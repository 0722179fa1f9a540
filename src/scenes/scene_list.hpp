#pragma once
// The game's scenes by number: the logo screen, the menu hub and the run (number 2).
#include "platform/engine/scene_manager.hpp"
#include "platform/services/game_context.hpp"

namespace scenes {

constexpr int kLogoScene = 0;
constexpr int kMenuScene = 1;
constexpr int kRunScene = 2;
constexpr int kPhysicsDemoScene = 3;  // a ball, a floor and a sweeping gate, for watching contacts
constexpr int kFirstScene = kLogoScene;

// The context outlives the scene manager.
void registerScenes(eng::SceneManager& scenes, const services::GameContext& context);

}  // namespace scenes
