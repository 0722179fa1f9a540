/*
 * Hands the scene manager one builder per scene; no number is passed, so the order of the calls
 * has to follow the scene numbers in the header.
 */
#include "scenes/scene_list.hpp"

#include "platform/engine/physics_demo.hpp"
#include "platform/engine/scene.hpp"
#include "scenes/logo_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/run_scene.hpp"

namespace scenes {

void registerScenes(eng::SceneManager& scenes, const services::GameContext& context) {
    // The capture is by reference, so the context is not copied.
    scenes.add("logo", [&context](eng::Scene& s) { buildLogoScene(s, context); });
    scenes.add("menu", [&context](eng::Scene& s) { buildMenuScene(s, context); });
    scenes.add("run", [&context](eng::Scene& s) { buildRunScene(s, context); });
    scenes.add("physics-demo", eng::buildPhysicsDemo);  // no part of the game; reached by --scene 3
}

}  // namespace scenes
