// Every page and panel of the menu hub, met by what the player can do to it from outside its own
// controls: Escape (a pad's Start, a phone's back), a lost and regained focus, and ending the game
// there and starting it again. Touches and keys go through the same input router the window feeds,
// so a control under a page or a dimming cover cannot be reached.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forwarding_store.hpp"
#include "menus/menu_fixture.hpp"
#include "platform/engine/ui.hpp"
#include "platform/sdl/input.hpp"
#include "progress/prefs_keys.hpp"

namespace {

using sdl::InputEvent;
using testing_support::MenuFixture;
using testing_support::MenuOptions;

// A store that keeps what the disk would hold after each commit: a write outside a change, or the
// end of the outermost change. The game killed at any moment leaves one of these behind.
class CommitLog final : public testing_support::ForwardingStore {
public:
    using Saved = std::map<std::string, float, std::less<>>;  // each key present, read as a float

    using ForwardingStore::ForwardingStore;

    void setFloat(std::string_view key, float value) override {
        ForwardingStore::setFloat(key, value);
        committed();
    }
    void setInt(std::string_view key, int value) override {
        ForwardingStore::setInt(key, value);
        committed();
    }
    void setString(std::string_view key, std::string_view value) override {
        ForwardingStore::setString(key, value);
        committed();
    }
    void deleteAll() override {
        ForwardingStore::deleteAll();
        committed();
    }
    void beginChange() override { ++m_depth; }
    void endChange() override {
        if (--m_depth == 0) committed();
    }

    std::vector<Saved> commits;

private:
    void committed() {
        if (m_depth > 0) return;
        Saved saved;
        for (std::string_view key : keys::kAll) {
            if (!inner().hasKey(key)) continue;
            // The chest's two keys are an int and a text: only whether they are there counts here.
            const bool asFloat = key != keys::IsChest && key != keys::ProfitChest;
            saved.emplace(std::string(key), asFloat ? inner().getFloat(key) : 0.0f);
        }
        commits.push_back(std::move(saved));
    }
    int m_depth = 0;
};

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
        {"sound switched off", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("Audiotoggle");
         },
         "SettingPanel", "-"},
        {"second playlist unlocked, then switched off", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("PromoPanelProv");
             h.touch("IfProComde");
             h.type("QOX");
             h.touch("ProCodeProverka");
             h.touch("NagradaPanelProv");
             h.touch("PromoPanel_Close");
             h.touch("GymToggle");
         },
         "SettingPanel", "-"},
        {"helmet bought, the first worn again", {},
         [](Hub& h) {
             h.touch("ShopPanelProv");
             h.touch("HemletButton2");
             h.touch("UnlockHemletButton1");
         },
         "ShopPanel", "-"},
        // The menu built anew in the language chosen, back on the page it was chosen on.
        {"language chosen", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("SettingsLanguage_de");
             h.menu.frames(10);
         },
         "SettingPanel", "-"},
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

// Two fingers' taps within one frame, each on a door of the hub: the first door's page opens and
// covers the second door, so the second tap lands on that page and opens no other; a control of the
// page that lies under it was never drawn there and takes nothing.
TEST(HubStates, TwoTapsInOneFrameOpenOnlyTheFirstPage) {
    const std::pair<const char*, const char*> doors[] = {
        {"UpgradesPanelProv", "UpgradesPanel"}, {"ShopPanelProv", "ShopPanel"},     {"AchivCanvasTrue", "AchivPanel"},
        {"BoxPanelProv", "BoxPanel"},           {"SettingPanelProv", "SettingPanel"}, {"OtherGamesPanelProv", "OtherGamesPanel"},
        {"UpPanelProv", "UpPanel"},             {"LoadingGamePanelProv", "LoadingGamePanel"}};
    for (auto [first, page] : doors) {
        for (auto [second, other] : doors) {
            if (first == second) continue;
            Hub h;
            for (const char* door : {first, second}) {
                const eng::Vec2 at = h.menu.object(door).worldRect().center();
                h.send(InputEvent::Type::PointerDown, at);
                h.send(InputEvent::Type::PointerUp, at);
            }
            h.menu.frames(1);
            const std::string open = " " + h.open() + " ";
            EXPECT_NE(open.find(std::string(" ") + page + " "), std::string::npos) << first << " then " << second;
            for (auto [door, otherPage] : doors) {
                if (otherPage == page) continue;
                EXPECT_EQ(open.find(std::string(" ") + otherPage + " "), std::string::npos)
                    << first << " then " << second << ": " << open;
            }
        }
    }
}

// What the player could tell apart: every saved key's value, and what lies open over the hub.
std::string seen(Hub& h) {
    std::string s = h.open();
    for (std::string_view key : keys::kAll) {
        if (!h.menu.prefs->hasKey(key)) continue;
        s += " " + std::string(key) + "=";
        if (key == keys::ProfitChest) s += h.menu.prefs->getString(key);
        else if (key == keys::IsChest) s += std::to_string(h.menu.prefs->getInt(key));
        else s += std::to_string(h.menu.prefs->getFloat(key));
    }
    return s;
}

// A door of the hub tapped, and a control of the page it opens tapped in the same frame: that page
// was never drawn, so the second tap was aimed at whatever lay there before and changes nothing.
// The same two taps a frame apart reach the control.
TEST(HubStates, AControlOfAPageNotYetDrawnTakesNoTap) {
    const struct {
        const char* door;
        const char* page;
        const char* control;
    } cases[] = {
        {"UpgradesPanelProv", "UpgradesPanel", "ButtonScore"},    // an upgrade bought
        {"ShopPanelProv", "ShopPanel", "HemletButton2"},          // a helmet bought
        {"BoxPanelProv", "BoxPanel", "ChestButton"},              // the chest opened
        {"SettingPanelProv", "SettingPanel", "Audiotoggle"},      // the sound switched off
        {"SettingPanelProv", "SettingPanel", "DeletePanel_Active"},  // the erase question
        {"UpPanelProv", "UpPanel", "UpChest"},                    // the chest page
    };
    const auto tap = [](Hub& h, eng::Vec2 at) {
        h.send(InputEvent::Type::PointerDown, at);
        h.send(InputEvent::Type::PointerUp, at);
    };
    for (const auto& c : cases) {
        Hub doorOnly, sameFrame, frameApart;
        const eng::Vec2 door = doorOnly.menu.object(c.door).worldRect().center();
        const eng::Vec2 spot = doorOnly.menu.object(c.control).worldRect().center();
        tap(doorOnly, door);
        doorOnly.menu.frames(2);
        const std::string page = seen(doorOnly);
        ASSERT_EQ(page.substr(0, page.find(' ')), c.page) << c.door;

        tap(sameFrame, door);
        tap(sameFrame, spot);
        sameFrame.menu.frames(2);
        EXPECT_EQ(seen(sameFrame), page) << c.control << " tapped in the frame " << c.door << " was";

        tap(frameApart, door);
        frameApart.menu.frames(1);
        tap(frameApart, spot);
        frameApart.menu.frames(1);
        EXPECT_NE(seen(frameApart), page) << c.control << " tapped a frame after " << c.door;
    }
}

// A key belongs to what was on top when it was pressed: Escape, or a letter typed, in the frame a
// tap opened a page or panel never reaches that page, which the player had not seen yet; the
// control it would have pressed then lay under the new page, so it changes nothing at all. The
// same key a frame later reaches the page.
TEST(HubStates, AKeyOfTheFrameAPageOpensDoesNotReachIt) {
    const auto tap = [](Hub& h, std::string_view name) {
        const eng::Vec2 at = h.menu.object(name).worldRect().center();
        h.send(InputEvent::Type::PointerDown, at);
        h.send(InputEvent::Type::PointerUp, at);
    };
    const auto escape = [](Hub& h) {
        h.send(InputEvent::Type::ActionDown, {}, std::string(sdl::kPause));
        h.send(InputEvent::Type::ActionUp, {}, std::string(sdl::kPause));
    };
    const auto typeCode = [&tap](Hub& h) {
        tap(h, "IfProComde");
        h.send(InputEvent::Type::Text, {}, "QOX");
        h.send(InputEvent::Type::Submit);
    };
    const auto settings = [](Hub& h) { h.touch("SettingPanelProv"); };
    const auto chest = [](Hub& h) { h.touch("BoxPanelProv"); };
    const struct {
        std::function<void(Hub&)> before;
        const char* door;
        std::function<void(Hub&)> key;
    } cases[] = {
        {{}, "SettingPanelProv", escape},
        {{}, "UpgradesPanelProv", escape},
        {{}, "ShopPanelProv", escape},
        {{}, "AchivCanvasTrue", escape},
        {{}, "UpPanelProv", escape},
        {chest, "ChestButton", escape},        // the chest's reward
        {settings, "PromoPanelProv", escape},  // a panel over a page
        {settings, "DeletePanel_Active", escape},
        {settings, "PromoPanelProv", typeCode},  // the field touched and a code typed
    };
    // What the player could tell apart, what is typed in the promo field too.
    const auto state = [](Hub& h) {
        return seen(h) + " typed \"" + h.menu.object("IfProComde").get<eng::InputField>()->text + "\"";
    };
    for (const auto& c : cases) {
        Hub doorOnly, sameFrame, frameApart;
        for (Hub* h : {&doorOnly, &sameFrame, &frameApart})
            if (c.before) c.before(*h);
        tap(doorOnly, c.door);
        doorOnly.menu.frames(2);
        const std::string opened = state(doorOnly);

        tap(sameFrame, c.door);
        c.key(sameFrame);
        sameFrame.menu.frames(2);
        EXPECT_EQ(state(sameFrame), opened) << "a key in the frame " << c.door << " was tapped";

        tap(frameApart, c.door);
        frameApart.menu.frames(1);
        c.key(frameApart);
        frameApart.menu.frames(1);
        EXPECT_NE(state(frameApart), opened) << "a key a frame after " << c.door << " was tapped";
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
// What the player has bought, chosen or set, as the hub holds it.
std::string kept(Hub& h) {
    const InvHelper& inv = h.menu.inv();
    std::string s = "gems " + std::to_string(inv.Gem) + ", score level " + std::to_string(inv.ScoreUp) +
                    ", helmet " + std::to_string(inv.UnlockSpriteHemlet) + ", owned";
    for (std::string_view key : keys::kBuySkinHemlet)
        if (h.menu.prefs->getFloat(key) == 1) s += " " + std::string(key);
    s += h.menu.object("Audiotoggle").get<eng::Toggle>()->isOn() ? ", sound on" : ", sound off";
    if (h.menu.engine->audio().paused()) s += " (paused)";
    if (h.menu.object("GymButton").activeSelf())  // the row, whether or not its page is open
        s += h.menu.object("GymToggle").get<eng::Toggle>()->isOn() ? ", second playlist" : ", first playlist";
    return s;
}

TEST(HubStates, ARelaunchInEveryStateKeepsTheSaveWhole) {
    for (const State& s : states()) {
        Hub h(s.before);
        s.reach(h);
        const std::string before = kept(h);
        h.menu.local.closeScreen();  // a new launch starts the services anew, no screen of theirs up
        h.menu.relaunch();
        EXPECT_EQ(kept(h), before) << s.name;
        // Only what the tutorial or the rate panel call for comes up again; no page stays open.
        const std::string open = h.open();
        EXPECT_TRUE(open == "-" || open == "LikePanel" || open == "Training_Panel_2") << s.name << ": " << open;
    }
}

// Whatever moment the game is killed in, the disk holds a purchase whole or not at all: the gems
// paid (or granted) and what they bought (or the mark that they were granted) go together.
TEST(HubStates, EveryPurchaseIsSavedWholeOrNotAtAll) {
    struct Purchase {
        const char* name;
        std::function<void(store::PrefsStore&)> before;
        std::function<void(Hub&)> make;
        std::string_view boughtKey;  // present on the disk once the purchase is
    };
    const Purchase purchases[] = {
        {"an upgrade", {},
         [](Hub& h) {
             h.touch("UpgradesPanelProv");
             h.touch("ButtonScore");
         },
         keys::ScoreUp},
        {"a helmet", {},
         [](Hub& h) {
             h.touch("ShopPanelProv");
             h.touch("HemletButton2");
         },
         keys::BuySkinHemlet2},
        {"the chest", {},
         [](Hub& h) {
             h.touch("BoxPanelProv");
             h.touch("ChestButton");
         },
         keys::ProfitChest},
        {"a promo code", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("PromoPanelProv");
             h.touch("IfProComde");
             h.type("TideWalker");
             h.touch("ProCodeProverka");
         },
         keys::TideWalker},
        {"a social page's gems", {},
         [](Hub& h) {
             h.touch("SettingPanelProv");
             h.touch("InstaClick");
         },
         keys::InstaCount},
        {"a goal's reward", [](store::PrefsStore& p) { p.setFloat(keys::AchivChest, 10); },
         [](Hub& h) {
             h.touch("AchivCanvasTrue");
             h.touch("AchivChest10_Button");
         },
         keys::IsAchivChest10},
    };
    for (const Purchase& p : purchases) {
        Hub h(p.before);
        auto log = std::make_unique<CommitLog>(std::move(h.menu.prefs));
        CommitLog& commits = *log;
        h.menu.prefs = std::move(log);
        h.menu.relaunch();
        const float gemsBefore = h.menu.inv().Gem;
        commits.commits.clear();
        p.make(h);
        const float gemsAfter = h.menu.inv().Gem;
        ASSERT_NE(gemsAfter, gemsBefore) << p.name << " was made";
        ASSERT_FALSE(commits.commits.empty()) << p.name;
        for (std::size_t i = 0; i < commits.commits.size(); ++i) {
            const CommitLog::Saved& saved = commits.commits[i];
            const bool bought = saved.contains(p.boughtKey);
            const auto gem = saved.find(keys::Gem);
            ASSERT_NE(gem, saved.end()) << p.name;
            EXPECT_EQ(gem->second, bought ? gemsAfter : gemsBefore)
                << p.name << ", commit " << i << ": the gems and what they bought are on the disk apart";
        }
        EXPECT_TRUE(commits.commits.back().contains(p.boughtKey)) << p.name;
    }
}

// A store whose file refuses every save (a read-only folder, a full disk) for as long as asked.
class RefusingStore final : public testing_support::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    bool refusing = true;

    bool failsToSave() const override { return refusing; }
};

// While progress cannot be saved, the hub says so in every state the player can buy or set
// something in, and stops saying it once saving works again.
TEST(HubStates, AStoreThatCannotSaveIsToldToThePlayer) {
    Hub h;
    EXPECT_FALSE(h.menu.shown("SavingWarning")) << "a store that saves";
    auto refusing = std::make_unique<RefusingStore>(std::move(h.menu.prefs));
    RefusingStore& store = *refusing;
    h.menu.prefs = std::move(refusing);
    h.menu.relaunch();
    for (const State& s : states()) {
        if (s.before) continue;  // these start from a store of their own
        s.reach(h);
        EXPECT_TRUE(h.menu.shown("SavingWarning")) << s.name;
        for (int i = 0; i < 4 && h.open() != "-"; ++i) h.escape();
        ASSERT_EQ(h.open(), "-") << s.name << ": back leads to the hub";
    }
    store.refusing = false;
    h.menu.frames(1);
    EXPECT_FALSE(h.menu.shown("SavingWarning")) << "saving works again";
}

}  // namespace
