/*
 * Builds the panel's parts under one node, then gives SceneLoading the target scene and the two
 * parts that show progress. Everything is wired before the panel is hidden and returned, so the
 * caller only has to show it.
 */
#include "scenes/loading_panel.hpp"

#include "content/art.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes {

LoadingPanel buildLoadingPanel(eng::Scene& s, eng::GameObject& parent, const std::string& name, const std::string& prefix,
                               const std::string& caption, int sceneID) {
    using content::ArtId;
    constexpr eng::Rect kFull{0, 0, eng::kUiWidth, eng::kUiHeight};
    constexpr eng::Color kCyan = eng::Color::rgba8(120, 235, 255);
    auto& panel = ui::node(s, name, parent, kFull);
    ui::image(s, prefix + "LoadingBackground", panel, kFull, content::sprite(ArtId::Background1));
    // The shade catches touches, so they do not reach controls underneath while loading.
    ui::shade(s, prefix + "LoadingShade", panel, kFull, {0.02f, 0.03f, 0.1f, 0.55f}).raycastTarget = true;
    auto& text = ui::text(s, prefix + "LoadingText", panel, {0, 400, 1920, 120}, caption, 84);
    ui::image(s, prefix + "LoadingFrame", panel, {560, 560, 800, 44}, content::sprite(ArtId::BarBack)).sliced = true;
    // The fill sits 6 units inside the frame on each side: 560 + 6 = 566, and 800 - 12 = 788.
    auto& bar = ui::image(s, prefix + "loadingImg", panel, {566, 566, 788, 32}, content::sprite(ArtId::BarFill), kCyan);
    bar.fillAmount = 0;
    auto& percent = ui::text(s, prefix + "progressText", panel, {0, 620, 1920, 80}, "0%", 52);
    auto& loader = panel.add<SceneLoading>();
    loader.sceneID = sceneID;
    loader.loadingImg = &bar;
    loader.progressText = &percent;
    panel.hide();
    return {panel, text, loader};
}

}  // namespace scenes
