#pragma once
// The loading panel every scene leaves through: a backdrop, a caption, a bar and a percentage, and
// the SceneLoading that starts when the panel is first shown.
#include <string>

#include "menus/scene_loading.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

namespace scenes {

struct LoadingPanel {
    eng::GameObject& panel;
    eng::Text& caption;
    SceneLoading& loader;
};

// Built hidden under `parent` (a full-screen canvas); its parts are named `prefix` + "LoadingText",
// "loadingImg", "progressText" and so on.
LoadingPanel buildLoadingPanel(eng::Scene& s, eng::GameObject& parent, const std::string& name, const std::string& prefix,
                               const std::string& caption, int sceneID);

}  // namespace scenes
