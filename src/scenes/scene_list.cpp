#include "scenes/scene_list.hpp"

#include "platform/engine/scene.hpp"
#include "scenes/run_scene.hpp"

namespace scenes {

void registerScenes(eng::SceneManager& scenes, const services::GameContext& context) {
    // Until the logo screen and the menu hub exist, each of their numbers opens the run, so every
    // loading panel still leads somewhere a player can play.
    auto run = [&context](eng::Scene& s) { buildRunScene(s, context); };
    scenes.add("logo", run);
    scenes.add("menu", run);
    scenes.add("run", run);
}

}  // namespace scenes
