#include "scenes/scene_list.hpp"

#include "platform/engine/camera.hpp"
#include "platform/engine/scene.hpp"

namespace scenes {

namespace {
// Every scene has a main camera; the scenes' own content is built by their builders.
void cameraOnly(eng::Scene& scene) {
    auto& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -10});
    cam.add<eng::Camera>();
}
}  // namespace

void registerScenes(eng::SceneManager& scenes) {
    scenes.add("logo", cameraOnly);
    scenes.add("menu", cameraOnly);
    scenes.add("run", cameraOnly);
}

}  // namespace scenes
