// The boxes behind every page and dialogue: the panel art drawn stretched whole would scale its
// frame and glow with the box, so a big box's frame grows into the texts laid inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "content/art.hpp"
#include "fake_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/local_localization.hpp"
#include "progress/achiv_panel.hpp"
#include "scenes/scene_list.hpp"

namespace {

// The scene loaded and started in each language of the game's own tables, one after the other;
// a check that asks for it is handed the language's table too.
template <typename Check>
void forEachLanguage(int scene, Check&& check) {
    const services::LocalLocalization tables(std::string(SAUCER_ASSET_DIR) + "/i18n", "");
    for (const std::string& language : tables.languages()) {
        SCOPED_TRACE(language);
        testing_support::FakeContext fake;
        fake.localization.texts = *tables.texts(language);
        eng::Engine engine({.seed = 1});
        scenes::registerScenes(engine.scenes(), fake.context);
        engine.scenes().load(scene);
        engine.frame(1.0f / 60);
        if constexpr (std::is_invocable_v<Check, eng::Engine&, const services::LocalLocalization::Texts&>)
            check(engine, *tables.texts(language));
        else
            check(engine);
    }
}

}  // namespace

namespace {

TEST(Panels, EveryPanelOfEverySceneKeepsItsFrameAtItsOwnSize) {
    const eng::SpritePtr panel = content::sprite(content::ArtId::Panel);
    for (int scene : {scenes::kLogoScene, scenes::kMenuScene, scenes::kRunScene}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        testing_support::FakeContext fake;
        eng::Engine engine({.seed = 1});
        scenes::registerScenes(engine.scenes(), fake.context);
        engine.scenes().load(scene);
        engine.frame(1.0f / 60);
        int panels = 0;
        for (const auto& o : engine.scene().objects()) {
            const auto* image = o->get<eng::Image>();
            if (!image || image->sprite != panel) continue;
            ++panels;
            EXPECT_TRUE(image->sliced) << o->name() << " stretches the panel's frame with its box";
        }
        EXPECT_GT(panels, 0);
    }
}

}  // namespace

namespace {

// The ways to more gems are wide buttons whose face is a little over one line tall: in every
// language each caption stays on one line, at a size still easy to read.
TEST(Panels, TheWaysToMoreGemsKeepTheirCaptionsOnOneReadableLine) {
    forEachLanguage(scenes::kMenuScene, [&](eng::Engine& engine) {
        for (const char* name : {"UpChest_Text", "UpAchievements_Text", "UpPromo_Text", "UpSocial_Text"}) {
            const eng::GameObject* o = engine.scene().findByName(name);
            ASSERT_NE(o, nullptr) << name;
            const auto* t = o->get<eng::Text>();
            ASSERT_NE(t, nullptr) << name;
            EXPECT_TRUE(t->oneLine) << name << ": \"" << t->text << "\" breaks onto a second line past the face";
            std::size_t letters = 0;
            for (unsigned char c : t->text) letters += (c & 0xC0) != 0x80;
            // DejaVu Sans runs at most about two thirds of an em a letter.
            EXPECT_GE(o->rect().w / (static_cast<float>(letters) * 0.66f), 28.0f) << name << ": \"" << t->text << "\"";
        }
    });
}

}  // namespace

namespace {

// The game-over page's texts lie inside the panel and clear of its frame, whatever the language
// makes of them: a title as wide as the panel ran into the frame on both sides.
TEST(Panels, TheGameOverTextsKeepClearOfThePanelsFrame) {
    testing_support::FakeContext fake;
    eng::Engine engine({.seed = 1});
    scenes::registerScenes(engine.scenes(), fake.context);
    engine.scenes().load(scenes::kRunScene);
    engine.frame(1.0f / 60);
    const eng::GameObject* panel = engine.scene().findByName("GameOverPanel");
    ASSERT_NE(panel, nullptr);
    const eng::Rect p = panel->worldRect();
    constexpr float kFrame = 40;  // the panel's frame and a little air, in reference pixels
    for (const char* name : {"GameOverTitle", "HighscoreText", "RunDistanceText"}) {
        const eng::GameObject* o = engine.scene().findByName(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Rect r = o->worldRect();
        EXPECT_GE(r.x, p.x + kFrame) << name;
        EXPECT_LE(r.x + r.w, p.x + p.w - kFrame) << name;
        EXPECT_TRUE(o->get<eng::Text>()->oneLine) << name << " would break onto a second line over the buttons";
    }
}

}  // namespace

namespace {

// The first run's guiding texts, the intro's lines and the hint under the countdown's digit: in
// every language each keeps inside its box, on as many lines as the box holds, rather than running
// past it (down towards the fuel gauge, or out to the screen's edges).
TEST(Panels, TheFirstRunsGuidingTextsKeepInsideTheirBoxesInEveryLanguage) {
    forEachLanguage(scenes::kRunScene, [&](eng::Engine& engine) {
        for (const char* name : {"IntroHold", "IntroFuel", "ArrowText"}) {
            const eng::GameObject* o = engine.scene().findByName(name);
            ASSERT_NE(o, nullptr) << name;
            const auto* t = o->get<eng::Text>();
            ASSERT_NE(t, nullptr) << name;
            const eng::Rect r = o->worldRect();
            EXPECT_GE(r.x, 40) << name << " reaches the screen's edge";
            EXPECT_LE(r.x + r.w, eng::kUiWidth - 40) << name << " reaches the screen's edge";
            std::size_t letters = 0;
            for (unsigned char c : t->text) letters += (c & 0xC0) != 0x80;
            // DejaVu Sans runs at most about two thirds of an em a letter, and a line takes 1.2 em.
            const float lines = std::floor(r.h / (1.2f * t->fontSize));
            ASSERT_GE(lines, 1) << name << ": the box holds no line at size " << t->fontSize;
            EXPECT_LE(static_cast<float>(letters) * 0.66f * t->fontSize / lines, r.w + 1)
                << name << ": \"" << t->text << "\" at size " << t->fontSize << " overruns its box";
            EXPECT_GE(t->fontSize, 36) << name << ": still easy to read over the play field";
        }
    });
}

}  // namespace

namespace {

// The chest page, ready: the line over the button says so, and the button says what it does. In
// the same words they read as one caption shown twice.
TEST(Panels, TheReadyChestSaysSoInOtherWordsThanItsButton) {
    forEachLanguage(scenes::kMenuScene, [&](eng::Engine& engine) {
        ASSERT_TRUE(eng::UiInput::click(*engine.scene().findByName("BoxPanelProv")));
        engine.frame(1.0f / 60);
        const std::string ready = engine.scene().findByName("TimerChestText")->get<eng::Text>()->text;
        const std::string button = engine.scene().findByName("ChestButton_Text")->get<eng::Text>()->text;
        EXPECT_FALSE(ready.empty());
        EXPECT_FALSE(button.empty());
        EXPECT_NE(ready, button);
    });
}

}  // namespace

namespace {

// The hub's doors and the settings page's row of links fit a caption to their face by drawing it
// smaller: in every language each stays large enough to read at a glance.
TEST(Panels, TheHubsDoorsAndTheSettingsLinksKeepTheirCaptionsReadable) {
    forEachLanguage(scenes::kMenuScene, [&](eng::Engine& engine) {
        for (const char* name : {"UpgradesPanelProv_Text", "ShopPanelProv_Text", "AchivCanvasTrue_Text",
                                 "BoxPanelProv_Text", "OtherGamesPanelProv_Text", "Google_Text", "Policy_Text",
                                 "Patreon_Text", "DeletePanel_Active_Text"}) {
            const eng::GameObject* o = engine.scene().findByName(name);
            ASSERT_NE(o, nullptr) << name;
            const auto* t = o->get<eng::Text>();
            ASSERT_NE(t, nullptr) << name;
            EXPECT_GE(t->fontSize, 22.0f) << name << ": \"" << t->text << "\"";
        }
    });
}

// Every caption of the hub, on every page and panel (shown or not), is sized to be read on a phone
// in every language: fitting a long word to its box never takes it below that.
TEST(Panels, EveryCaptionOfTheHubIsReadableInEveryLanguage) {
    constexpr float kReadable = 26;
    forEachLanguage(scenes::kMenuScene, [&](eng::Engine& engine) {
        for (const auto& o : engine.scene().objects()) {
            const auto* t = o->get<eng::Text>();
            if (!t || t->text.empty()) continue;
            EXPECT_GE(t->fontSize, kReadable) << o->name() << ": \"" << t->text << "\"";
        }
    });
}

}  // namespace

namespace {

// A goal's button says, in turn, how far the player has come ("9999/10000" at the most), that the
// reward can be taken, and that it was: in every language each of them fits inside the button's
// face, at a size still easy to read.
TEST(Panels, EveryGoalsButtonSaysAllItCanSayInsideItsFace) {
    forEachLanguage(scenes::kMenuScene, [&](eng::Engine& engine, const services::LocalLocalization::Texts& texts) {
        for (const AchivPanel::Goal& g : AchivPanel::goals()) {
            const std::string name(g.name);
            const eng::GameObject* button = engine.scene().findByName(name + "_Button");
            const eng::GameObject* caption = engine.scene().findByName(name + "_Text");
            ASSERT_NE(button, nullptr) << name;
            ASSERT_NE(caption, nullptr) << name;
            const auto* t = caption->get<eng::Text>();
            ASSERT_NE(t, nullptr) << name;
            EXPECT_GE(t->fontSize, 26.0f) << name;
            const float w = button->rect().w;
            const float face = w - std::min(w * 0.2f, 60.0f);  // the round ends are no room for letters
            for (const std::string& said : {texts.at("Achiv.Take"), texts.at("Achiv.Complete"),
                                            eng::formatWhole(g.threshold - 1) + std::string(g.suffix)}) {
                std::size_t letters = 0;
                for (unsigned char c : said) letters += (c & 0xC0) != 0x80;
                // DejaVu Sans runs at most about two thirds of an em a letter.
                EXPECT_LE(static_cast<float>(letters) * 0.66f * t->fontSize, face)
                    << name << ": \"" << said << "\" at size " << t->fontSize << " runs past the button's face";
            }
        }
    });
}

}  // namespace
