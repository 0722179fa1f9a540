// Every page and panel of the menu hub, met by what the player can do to it from outside its own
// controls: Escape (a pad's Start, a phone's back), a lost and regained focus, and ending the game
// there and starting it again. Touches and keys go through the same input router the window feeds,
// so a control under a page or a dimming cover cannot be reached.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/menu_fixture.hpp"
#include "platform/engine/ui.hpp"
#include "platform/sdl/input.hpp"
#include "progress/prefs_keys.hpp"

namespace {

using sdl::InputEvent;
using testing_support::MenuFixture;
using testing_support::MenuOptions;

// The pages and panels that can lie over the hub, by the name of the object that shows them.
constexpr const char* kPanels[] = {
    "UpgradesPanel", "ShopPanel",     "BoxPanel",          "NagradaPanel",    "SettingPanel",
    "PromoPanel",    "NagradaPanel_Promo", "DeletePanel",  "OtherGamesPanel", "UpPanel",
    "LikePanel",     "ServicesScreen", "Training_Panel_2", "LoadingGamePanel"};

struct Hub {
    explicit Hub(const std::function<void(store::PrefsStore&)>& more = {})
        : menu(
              [&](store::PrefsStore& p) {
                  testing_support::pastTutorialAndLanguage(p);
                  p.setFloat(keys::Gem, 20000);
                  if (more) more(p);
              },
              MenuOptions{.localGameServices = true}) {}

    void send(InputEvent::Type type, eng::Vec2 point = {}, std::string value = {}) {
        InputEvent e;
        e.type = type;
        e.point = point;
        e.value = std::move(value);
        e.holder = sdl::Holder::KeyEscape;
        router.apply(e, menu.scene());
    }
    // A finger on the control's centre, lifted in the next frame.
    void touch(std::string_view name) {
        const eng::Vec2 at = menu.object(name).worldRect().center();
        send(InputEvent::Type::PointerDown, at);
        menu.frames(1);
        send(InputEvent::Type::PointerUp, at);
        menu.frames(1);
    }
    void escape() {
        send(InputEvent::Type::ActionDown, {}, std::string(sdl::kPause));
        menu.frames(1);
        send(InputEvent::Type::ActionUp, {}, std::string(sdl::kPause));
        menu.frames(1);
    }
    void type(const std::string& text) {
        send(InputEvent::Type::Text, {}, text);
        menu.frames(1);
    }
    bool typing() {
        for (eng::InputField* f : menu.scene().findAll<eng::InputField>())
            if (f->focused()) return true;
        return false;
    }
    // What lies over the hub, in the order of kPanels; the achievements page by its layer.
    std::string open() {
        std::string s;
        if (menu.object("AchivPanel").get<eng::Canvas>()->enabled()) s += "AchivPanel ";
        for (const char* p : kPanels)
            if (menu.shown(p)) s += std::string(p) + " ";
        return s.empty() ? "-" : s.substr(0, s.size() - 1);
    }

    MenuFixture menu;
    sdl::InputRouter router;
};

// A state of the hub: how the store starts, how the player gets there, what lies open there, and
// what is left open after one Escape.
struct State {
    const char* name;
    std::function<void(store::PrefsStore&)> before;
    std::function<void(Hub&)> reach;
    const char* open;
    const char* afterEscape;
};

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"the hub alone", {}, [](Hub&) {}, "-", "-"},
        {"upgrades", {}, [](Hub& h) { h.touch("UpgradesPanelProv"); }, "UpgradesPanel", "-"},
        {"upgrades after a buy", {},
         [](Hub& h) {
             h.touch("UpgradesPanelProv");
             h.touch("ButtonScore");
         },
         "UpgradesPanel", "-"},
        {"skins", {}, [](Hub& h) { h.touch("ShopPanelProv"); }, "ShopPanel", "-"},
        {"achievements", {}, [](Hub& h) { h.touch("AchivCanvasTrue"); }, "AchivPanel", "-"},
        {"chest ready", {}, [](Hub& h) { h.touch("BoxPanelProv"); }, "BoxPanel", "-"},
        {"chest's reward", {},
         [](Hub& h) {
             h.touch("BoxPanelProv");
             h.touch("ChestButton");
         },
         "BoxPanel NagradaPanel", "-"},
        {"settings", {}, [](Hub& h) { h.touch("SettingPanelProv"); }, "SettingPanel", "-"},
        {"promo code panel", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("PromoPanelProv");
         },
         "SettingPanel PromoPanel", "SettingPanel"},
        {"promo code typed", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("PromoPanelProv");
             h.touch("IfProComde");
             h.type("TideWal");
         },
         "SettingPanel PromoPanel", "SettingPanel"},
        {"promo code's reward", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("PromoPanelProv");
             h.touch("IfProComde");
             h.type("TideWalker");
             h.touch("ProCodeProverka");
         },
         "SettingPanel PromoPanel NagradaPanel_Promo", "SettingPanel PromoPanel"},
        {"erase asked", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("DeletePanel_Active");
         },
         "SettingPanel DeletePanel", "SettingPanel"},
        {"leaderboard", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("LadderUI");
         },
         "SettingPanel ServicesScreen", "SettingPanel"},
        {"other games", {}, [](Hub& h) { h.touch("OtherGamesPanelProv"); }, "OtherGamesPanel", "-"},
        {"more gems", {}, [](Hub& h) { h.touch("UpPanelProv"); }, "UpPanel", "-"},
        {"more gems' chest", {},
         [](Hub& h) {
             h.touch("UpPanelProv");
             h.touch("UpChest");
         },
         "BoxPanel", "-"},
        {"rate panel", [](store::PrefsStore& p) { p.setFloat(keys::MenuCounter, 6); }, [](Hub&) {}, "LikePanel",
         "-"},
        // The tutorial's overlay waits for its own button: back does not skip it.
        {"tutorial's first overlay", [](store::PrefsStore& p) { p.setFloat(keys::TrainingCount, 3); }, [](Hub&) {},
         "Training_Panel_2", "Training_Panel_2"},
    };
    return all;
}

TEST(HubStates, EveryStateIsReachedByTouches) {
    for (const State& s : states()) {
        Hub h(s.before);
        s.reach(h);
        EXPECT_EQ(h.open(), s.open) << s.name;
    }
}

// Back closes what lies on top, one thing at a time, and nothing else: no page beneath it, no
// purchase, no erasing, no run.
TEST(HubStates, EscapeClosesWhatLiesOnTop) {
    for (const State& s : states()) {
        Hub h(s.before);
        s.reach(h);
        const float gems = h.menu.inv().Gem;
        h.escape();
        EXPECT_EQ(h.open(), s.afterEscape) << s.name;
        EXPECT_FALSE(h.typing()) << s.name << ": a key that closes a panel ends the typing in it";
        EXPECT_EQ(h.menu.inv().Gem, gems) << s.name;
        EXPECT_TRUE(h.menu.prefs->hasKey(keys::Gem)) << s.name << ": nothing erased";
        EXPECT_FALSE(h.menu.engine->quitRequested()) << s.name;
        EXPECT_EQ(h.menu.sceneIndex(), scenes::kMenuScene) << s.name;
    }
}

// Away and back, the player finds the hub as they left it.
TEST(HubStates, ALostAndRegainedFocusLeavesEveryStateAsItWas) {
    for (const State& s : states()) {
        Hub h(s.before);
        s.reach(h);
        const float gems = h.menu.inv().Gem;
        h.send(InputEvent::Type::FocusLost);
        h.menu.frames(30);
        h.send(InputEvent::Type::FocusGained);
        h.menu.frames(2);
        EXPECT_EQ(h.open(), s.open) << s.name;
        EXPECT_EQ(h.menu.inv().Gem, gems) << s.name;
        EXPECT_EQ(h.menu.engine->time().timeScale(), 1) << s.name;
    }
}

// Ended in any state and started again, the game opens on the hub with what was bought, chosen or
// set kept once, and nothing paid for twice.
TEST(HubStates, ARelaunchInEveryStateKeepsTheSaveWhole) {
    for (const State& s : states()) {
        Hub h(s.before);
        s.reach(h);
        const float gems = h.menu.inv().Gem, score = h.menu.inv().ScoreUp;
        const float helmet = h.menu.inv().UnlockSpriteHemlet;
        h.menu.local.closeScreen();  // a new launch starts the services anew, no screen of theirs up
        h.menu.relaunch();
        EXPECT_EQ(h.menu.inv().Gem, gems) << s.name;
        EXPECT_EQ(h.menu.inv().ScoreUp, score) << s.name;
        EXPECT_EQ(h.menu.inv().UnlockSpriteHemlet, helmet) << s.name;
        // Only what the tutorial or the rate panel call for comes up again; no page stays open.
        const std::string open = h.open();
        EXPECT_TRUE(open == "-" || open == "LikePanel" || open == "Training_Panel_2") << s.name << ": " << open;
    }
}

}  // namespace
