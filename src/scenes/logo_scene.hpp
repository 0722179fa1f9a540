#pragma once
// The logo screen the game opens with: the logo, the language choice on the very first launch,
// the start panel, and the loading panel that leads into the menu (or, for a new player, the run).
#include "platform/engine/scene.hpp"
#include "platform/services/game_context.hpp"

namespace scenes {

// Seconds the logo holds before the start panel shows.
inline constexpr float kLogoSeconds = 2;

void buildLogoScene(eng::Scene& scene, const services::GameContext& context);

}  // namespace scenes
