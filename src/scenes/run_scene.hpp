#pragma once
// The run scene: the craft, the camera rig, the deadly borders, the HUD, the pages around a run
// and the controllers that drive them.
#include "platform/engine/scene.hpp"
#include "platform/services/game_context.hpp"

namespace scenes {

// World layout of the run: an orthographic view of half-height 3.2 shows x from about -5.69 to
// 5.69 on a 16:9 screen, so enemies (x 6), crystals (x 7) and portals (x 9.5) spawn just beyond it.
constexpr float kViewHalfHeight = 3.2f;
constexpr eng::Vec3 kCraftStart{-3.0f, 0.0f, 0.0f};

void buildRunScene(eng::Scene& scene, const services::GameContext& context);

}  // namespace scenes
