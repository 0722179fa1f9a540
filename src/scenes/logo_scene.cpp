#include "scenes/logo_scene.hpp"

#include "scenes/loading_panel.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art.hpp"
#include "menus/logo_start.hpp"
#include "menus/scene_loading.hpp"
#include "platform/engine/animator.hpp"
#include "platform/services/game_config.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"
#include "scenes/loading_panel.hpp"
#include "scenes/menu_kit.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes {

namespace {
using content::ArtId;
using eng::GameObject;
using eng::Rect;
using namespace menu_kit;

eng::SpritePtr art(ArtId id) { return content::sprite(id); }
constexpr Rect kFull{0, 0, eng::kUiWidth, eng::kUiHeight};

// The texts of this screen with their keys, so a language chosen here shows at once.
struct Labels {
    struct Entry {
        eng::Ref<eng::Text> text;
        std::string key;
        float width;
        float size;
        std::string file;  // put in the place of "{file}"
        float height = 0;  // room for two lines when set
    };
    std::vector<Entry> entries;

    eng::Text& add(eng::Text& t, std::string key, float size, std::string file = {}, float height = 0) {
        entries.push_back({&t, std::move(key), t.gameObject().rect().w, size, std::move(file), height});
        return t;
    }
    static std::string filled(std::string text, const std::string& file) {
        if (const auto at = text.find("{file}"); at != std::string::npos) text.replace(at, 6, file);
        return text;
    }
    void relabel(const services::Localization& l) const {
        for (const Entry& e : entries) {
            if (!e.text) continue;
            e.text->text = filled(l.text(e.key), e.file);
            e.text->fontSize = fittedSize({e.text->text}, e.width, e.size, e.height);
        }
    }
};
}  // namespace

void buildLogoScene(eng::Scene& s, const services::GameContext& ctx) {
    const auto& cfg = ctx.config;
    services::Localization& texts = ctx.localization;
    auto labels = std::make_shared<Labels>();

    // The inventory holder starts its life here, so the loading panel knows a new player.
    auto& invObj = s.create("InvHelper");
    invObj.setTag("InvHelper");
    invObj.add<InvHelper>(ctx, InvHelper::Layout{cfg.run.gem, cfg.run.life, cfg.run.lifeMax});
    s.create("FirebaseAnalyticsScript").add<FirebaseAnalyticsScript>(ctx.analytics);

    auto& screen = ui::canvas(s, "LogoCanvas", 0);
    ui::image(s, "LogoBackground", screen, kFull, art(ArtId::Background3));
    ui::shade(s, "LogoVeil", screen, kFull, {0.02f, 0.02f, 0.08f, 0.3f});
    auto& logo = ui::image(s, "Logo", screen, {520, 170, 880, 440}, art(ArtId::Logo));
    // The logo swells in over its first second.
    auto& grow = logo.gameObject().add<eng::Animator>();
    grow.addState({.state = "In", .length = 1.0f, .sample = [](GameObject& g, float t) {
                       const float k = 0.8f + 0.2f * (1 - (1 - t) * (1 - t));
                       g.setRect({960 - 440 * k, 390 - 220 * k, 880 * k, 440 * k});
                       if (auto* i = g.get<eng::Image>()) i->color.a = t;
                   }});
    grow.setDefaultState("In");
    auto& logoStart = s.create("LogoStart").add<LogoStart>(ctx.prefs);
    logoStart.TimerLogo = kLogoSeconds;

    // The start panel.
    auto& start = ui::node(s, "StartGamePanel", screen, kFull);
    auto& play = captionButton(s, "LoadingPanelActive", start, {660, 700, 600, 160}, art(ArtId::ButtonWideGold),
                               texts.text("Menu.Play"), [&logoStart] { logoStart.LoadingPanelActive(); }, 80);
    labels->add(*play.gameObject().getInChildren<eng::Text>(), "Menu.Play", 80);
    start.hide();
    logoStart.StartGamePanel = &start;

    // The language panel, over the start panel, on the very first launch.
    auto& langCanvas = ui::canvas(s, "LanguageCanvas", 2);
    auto& lang = ui::node(s, "LanguagePanel", langCanvas, kFull);
    ui::shade(s, "LanguageShade", lang, kFull, kDim).raycastTarget = true;
    ui::image(s, "LanguageBox", lang, {560, 150, 800, 800}, art(ArtId::Panel)).sliced = true;
    labels->add(label(s, "LanguageTitle", lang, {620, 190, 680, 100}, texts.text("Language.Title"), 60, kGold),
                "Language.Title", 60);
    float y = 320;
    for (const char* code : {"en", "ru", "de", "es"}) {
        const std::string c = code;
        captionButton(s, "ButtonTest_" + c, lang, {660, y, 600, 124}, art(ArtId::ButtonWide),
                      texts.text("Language." + c), [&texts, &logoStart, labels, c] {
                          texts.setLanguage(c);
                          labels->relabel(texts);
                          logoStart.ButtonTest();
                      }, 56);
        y += 148;
    }
    lang.hide();
    logoStart.LanguagePanel = &lang;

    // A save that could not be read was set aside as the launch began: the player is told where it
    // is kept, over everything, without a control in the way of the screen's own.
    if (const std::string aside = ctx.prefs.setAside(); !aside.empty()) {
        auto& noticeCanvas = ui::canvas(s, "SetAsideCanvas", 3);
        ui::image(s, "SetAsideNotice", noticeCanvas, {210, 30, 1500, 120}, art(ArtId::PanelInset)).sliced = true;
        const std::string key = "Logo.SaveSetAside";
        const Rect r{240, 30, 1440, 120};
        labels->add(ui::text(s, "SetAsideText", noticeCanvas, r, Labels::filled(texts.text(key), aside), 38, kRed),
                    key, 38, aside, r.h);
        labels->relabel(texts);
    }

    // The loading panel: the menu, or the first run for a new player.
    auto& loadCanvas = ui::canvas(s, "LoadingCanvas", 5);
    const LoadingPanel loading =
        buildLoadingPanel(s, loadCanvas, "LoadingPanel", "", texts.text("Loading"), kMenuScene);
    labels->add(loading.caption, "Loading", 84);
    logoStart.LoadingPanel = &loading.panel;
}

}  // namespace scenes
