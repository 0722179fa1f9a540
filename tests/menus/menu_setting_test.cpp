// The settings page: promo codes, the two switches, the social rewards, links, the game services'
// sign-in and screens, and erasing all progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sound.hpp"
#include "menu_fixture.hpp"
#include "menus/menu_setting.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/game_config.hpp"
#include "world/music_helper.hpp"

using testing_support::MenuFixture;

namespace {

// Opens the menu on the settings page, presses its controls by name, and compares what is shown
// with what the store, the engine and the services then hold. Settings seeds the store with the
// finished tutorial and language first and the test's own values after, so a test can override
// them; the launch and the opening of the page follow. A press runs one frame before it returns,
// so its effects can be checked at once. A relaunch keeps the store and services but starts on the
// hub, so a test that needs the page open must press SettingPanelProv again.
struct Settings {
    explicit Settings(const std::function<void(store::PrefsStore&)>& before = {},
                      testing_support::MenuOptions options = {})
        : menu(
              [&](store::PrefsStore& p) {
                  testing_support::pastTutorialAndLanguage(p);
                  if (before) before(p);
              },
              options) {
        menu.press("SettingPanelProv");
    }
    // Types a code into the field and presses its button.
    void redeem(const std::string& code) {
        // Pressed only when the panel is hidden, so a second code in the same test goes into the
        // panel that is already open.
        if (!menu.shown("PromoPanel")) menu.press("PromoPanelProv");
        auto& field = *menu.object("IfProComde").get<eng::InputField>();
        field.text.clear();
        field.type(code);
        menu.press("ProCodeProverka");
    }
    bool switchOn(std::string_view name) { return menu.object(name).get<eng::Toggle>()->isOn(); }
    MenuFixture menu;
};

// Captures the debug log while it lives.
struct LogLines {
    LogLines() {
        // The sink holds a pointer to this object, so the object must stay where it was built.
        // Each line is copied, because a view owns no text.
        eng::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // An empty sink replaces the one that points here, so no later line is written into a
    // destroyed vector.
    ~LogLines() { eng::setLogSink({}); }
    bool has(std::string_view line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace

// Every code gets a fresh menu, so the balance starts at zero and the sum read is that code's
// alone. The code is also the key of its own mark: redeeming TideWalker stores 1 under TideWalker.
TEST(MenuSettingTest, EachCodeGrantsItsGemsOnce) {
    struct Row {
        const char* code;
        float gems;
    };
    for (Row r : {Row{"MoonOrbRider", 100}, {"TideWalker", 100}, {"SunFrog", 100}, {"KorBLUE", 100000}}) {
        Settings s;
        s.redeem(r.code);
        EXPECT_EQ(s.menu.inv().Gem, r.gems) << r.code;
        EXPECT_EQ(s.menu.prefs->getFloat(keys::Gem), r.gems) << r.code;
        EXPECT_EQ(s.menu.prefs->getFloat(r.code), 1) << r.code;
        EXPECT_TRUE(s.menu.shown("NagradaPanel_Promo")) << r.code;
        // The cast drops the decimals std::to_string prints for a float: 100 gives +100, not
        // +100.000000.
        EXPECT_EQ(s.menu.textOf("PromoNagradaText"), "+" + std::to_string(static_cast<int>(r.gems))) << r.code;
        EXPECT_EQ(s.menu.object("PromoNagradaImage").get<eng::Image>()->sprite, s.menu.find<MenuSetting>().RewardSprite);
        EXPECT_FALSE(s.menu.shown("GymButton")) << r.code << " does not unlock the playlist";

        s.menu.press("NagradaPanelProv");
        EXPECT_FALSE(s.menu.shown("NagradaPanel_Promo"));
        s.redeem(r.code);
        EXPECT_EQ(s.menu.inv().Gem, r.gems) << r.code << " a second time grants nothing";
        EXPECT_FALSE(s.menu.shown("NagradaPanel_Promo")) << "and shows nothing";

        // The engine and its inventory end here, so the refusal below has to come from what the
        // store kept.
        s.menu.relaunch();
        s.menu.press("SettingPanelProv");
        s.redeem(r.code);
        EXPECT_EQ(s.menu.inv().Gem, r.gems) << r.code << " stays redeemed after a relaunch";
    }
}

// One menu takes the whole list, since no entry may grant anything. The entries differ from a real
// code by case, by a space at either end or by a missing last letter, or are something else
// altogether, such as a path, two codes joined or letters outside ASCII.
TEST(MenuSettingTest, OnlyTheExactCodeCounts) {
    Settings s;
    for (const char* typed : {"tidewalker", "TIDEWALKER", " TideWalker", "TideWalker ", "TideWalke", "qox", "",
                              "Gem", "../prefs.sqlite", "TideWalker; QOX", "Тест"}) {
        s.redeem(typed);
        EXPECT_EQ(s.menu.inv().Gem, 0) << '"' << typed << '"';
        EXPECT_FALSE(s.menu.shown("NagradaPanel_Promo")) << '"' << typed << '"';
        if (*typed) {
            EXPECT_FALSE(s.menu.prefs->hasKey(typed)) << '"' << typed << "\" never becomes a key";
        }
    }
    EXPECT_EQ(s.menu.prefs->getFloat(keys::Gem), 0);
    for (const auto& code : s.menu.fake.config.promoCodes)
        EXPECT_FALSE(s.menu.prefs->hasKey(code.code)) << code.code << " was never redeemed";
}

// Besides paying, this code stores two separate keys: its own mark, and MusicAcive, which turns
// the second playlist on at once. Turning the playlist off later clears only MusicAcive, so the
// row must stay.
TEST(MenuSettingTest, TheLastCodeUnlocksTheSecondPlaylist) {
    Settings s;
    EXPECT_FALSE(s.menu.shown("GymButton")) << "hidden until the code is redeemed";
    s.redeem("QOX");
    const auto& p = *s.menu.prefs;
    EXPECT_EQ(s.menu.inv().Gem, 5000);
    EXPECT_EQ(p.getFloat(keys::QOX), 1);
    EXPECT_EQ(p.getFloat(keys::MusicAcive), 1);
    EXPECT_EQ(s.menu.textOf("PromoNagradaText"), "+5000 +QOX");
    EXPECT_TRUE(s.menu.shown("GymButton"));
    EXPECT_TRUE(s.switchOn("GymToggle"));
    MusicHelper& music = s.menu.find<MusicHelper>();
    EXPECT_EQ(music.MusicAcive, 1);
    EXPECT_EQ(music.MusicAudioSource->clip, content::musicTop()[1]) << "entry 1 of the second playlist";
    EXPECT_TRUE(music.MusicAudioSource->isPlaying());

    // From now on every start of the page shows the switch, as left.
    s.menu.relaunch();
    // Asks for the row's own flag, because the settings page is closed right after a launch and
    // shown() also needs every parent to be active.
    EXPECT_TRUE(s.menu.object("GymButton").activeSelf());
    EXPECT_TRUE(s.switchOn("GymToggle"));
    s.menu.press("SettingPanelProv");
    EXPECT_TRUE(s.menu.press("GymToggle"));
    EXPECT_FALSE(s.switchOn("GymToggle"));
    EXPECT_EQ(s.menu.prefs->getFloat(keys::MusicAcive), 0);
    EXPECT_EQ(s.menu.find<MusicHelper>().MusicAudioSource->clip, content::musicRegular()[0]);
    s.menu.relaunch();
    EXPECT_FALSE(s.switchOn("GymToggle"));
    EXPECT_TRUE(s.menu.object("GymButton").activeSelf());
}

// The stored value runs opposite to the switch: AudioPause 1 means switch off, audio paused and
// AudioBool false. Each block builds its own menu, because the value has to be in the store before
// the launch.
TEST(MenuSettingTest, TheSoundSwitchFollowsTheStoredPause) {
    {
        Settings s([](store::PrefsStore& p) { p.setFloat(keys::AudioPause, 1); });
        EXPECT_FALSE(s.switchOn("Audiotoggle"));
        EXPECT_TRUE(s.menu.engine->audio().paused());
        EXPECT_FALSE(s.menu.inv().AudioBool);
        EXPECT_TRUE(s.menu.press("Audiotoggle"));
        EXPECT_TRUE(s.switchOn("Audiotoggle"));
        EXPECT_FALSE(s.menu.engine->audio().paused());
        EXPECT_TRUE(s.menu.inv().AudioBool);
        EXPECT_EQ(s.menu.prefs->getFloat(keys::AudioPause), 0);
    }
    {
        Settings s([](store::PrefsStore& p) { p.setFloat(keys::AudioPause, 0); });
        EXPECT_TRUE(s.switchOn("Audiotoggle"));
        EXPECT_FALSE(s.menu.engine->audio().paused());
        s.menu.press("Audiotoggle");
        EXPECT_TRUE(s.menu.engine->audio().paused());
        EXPECT_EQ(s.menu.prefs->getFloat(keys::AudioPause), 1);
        EXPECT_FALSE(s.menu.inv().AudioBool);
    }
    {
        Settings s;  // no key: the switch stays as laid out, and nothing is written
        EXPECT_TRUE(s.switchOn("Audiotoggle"));
        EXPECT_FALSE(s.menu.prefs->hasKey(keys::AudioPause));
    }
}

// The reward and the page are separate effects of one button: two presses give 50 gems, not 100,
// yet open the address twice.
TEST(MenuSettingTest, SocialPagesPayFiftyOnceAndOpenEveryTime) {
    struct Row {
        const char* button;
        std::string_view key;
        const char* marker;
        std::string services::WebAddresses::* url;
    };
    const Row rows[] = {{"InstaClick", keys::InstaCount, "InstaReward", &services::WebAddresses::instagram},
                        {"TwitterClick", keys::TwitterCount, "TwitterReward", &services::WebAddresses::twitter},
                        {"YouTubeClick", keys::YouTubeCount, "YouTubeReward", &services::WebAddresses::youTube}};
    for (const Row& r : rows) {
        Settings s;
        const std::string url = s.menu.fake.config.urls.*r.url;
        EXPECT_TRUE(s.menu.shown(r.marker));
        s.menu.press(r.button);
        s.menu.press(r.button);
        EXPECT_EQ(s.menu.inv().Gem, 50) << r.button;
        EXPECT_EQ(s.menu.prefs->getFloat(r.key), 1) << r.button;
        EXPECT_FALSE(s.menu.shown(r.marker)) << r.button;
        EXPECT_EQ(s.menu.fake.browser.opened, (std::vector<std::string>{url, url})) << r.button;
        s.menu.relaunch();
        s.menu.press("SettingPanelProv");
        EXPECT_FALSE(s.menu.shown(r.marker)) << r.button << " stays collected";
        s.menu.press(r.button);
        EXPECT_EQ(s.menu.inv().Gem, 50) << r.button;
    }
}

TEST(MenuSettingTest, LinksOpenTheirConfiguredAddresses) {
    Settings s;
    const auto& u = s.menu.fake.config.urls;
    const std::pair<const char*, std::string> links[] = {
        {"Google", u.developerPage}, {"Policy", u.privacyPolicy}, {"Patreon", u.patreon},
        {"Instagram", u.instagram},  {"Twitter", u.twitter},        {"YouTube", u.youTube}};
    for (const auto& [button, url] : links) {
        // Cleared before each press, so equality with a list of one also proves that the press
        // opened a single page.
        s.menu.fake.browser.opened.clear();
        EXPECT_TRUE(s.menu.press(button));
        EXPECT_EQ(s.menu.fake.browser.opened, std::vector<std::string>{url}) << button;
    }
    s.menu.press("SettingPanel_Close");
    s.menu.press("OtherGamesPanelProv");
    for (const auto& [button, url] : {std::pair{"QuorbLink", u.quorbStore}, {"TovikLink", u.tovikStore}, {"SnubLink", u.snubStore}}) {
        s.menu.fake.browser.opened.clear();
        EXPECT_TRUE(s.menu.press(button));
        EXPECT_EQ(s.menu.fake.browser.opened, std::vector<std::string>{url}) << button;
    }
    // Instagram, Twitter and YouTube lead to the same configured addresses as the rewarded
    // buttons, so the button pressed, not the address, decides whether gems are paid.
    EXPECT_EQ(s.menu.inv().Gem, 0) << "plain links pay nothing";
    EXPECT_FALSE(s.menu.prefs->hasKey(keys::InstaCount)) << "a plain link leaves the reward to be had";
}

TEST(MenuSettingTest, SignInOnlyWhenSignedOutAndLogItsOutcome) {
    // Declared before the menu and so destroyed after it, which keeps the sink in place for as
    // long as the menu can log.
    LogLines log;
    Settings s;
    auto& gs = s.menu.fake.gameServices;
    ASSERT_TRUE(gs.signedIn) << "the game signed in at start";
    // Counted after the launch, which signs in by itself, so a later difference can only come from
    // the button.
    const int before = gs.signInRequests;
    s.menu.press("GoogleLogin");
    EXPECT_EQ(gs.signInRequests, before) << "already signed in: nothing to do";
    s.menu.press("GoogleLogout");
    EXPECT_FALSE(gs.signedIn);
    s.menu.press("GoogleLogin");
    // Each frame pumps the services after the engine has run; one more frame leaves room for the
    // answer to arrive and be handled.
    s.menu.frames(1);
    EXPECT_TRUE(gs.signedIn);
    EXPECT_TRUE(log.has("Logged in"));
    s.menu.press("GoogleLogout");
    // Set while signed out, because a press while signed in makes no request that could be
    // refused.
    gs.refuse = true;
    s.menu.press("GoogleLogin");
    s.menu.frames(1);
    EXPECT_TRUE(log.has("Failed"));
    EXPECT_FALSE(gs.signedIn);
}

TEST(MenuSettingTest, TheServicesScreensShowWhatTheyHold) {
    testing_support::MenuOptions local;
    local.localGameServices = true;
    Settings s({}, local);
    s.menu.frames(2);  // the sign-in at start is answered
    ASSERT_TRUE(s.menu.local.isSignedIn());
    bool reported = false;
    // The callback writes to reported by reference and may run only when the services are pumped,
    // hence the frame before the assertion.
    s.menu.local.reportScore(s.menu.fake.config.gpgs.at("leaderboard_distance"), 1234, [&](bool ok) { reported = ok; });
    s.menu.frames(1);
    ASSERT_TRUE(reported);

    EXPECT_FALSE(s.menu.shown("ServicesScreen"));
    s.menu.press("LadderUI");
    EXPECT_TRUE(s.menu.shown("ServicesScreen"));
    EXPECT_EQ(s.menu.textOf("ServicesScreen_Title"), "Leaderboard");
    EXPECT_NE(s.menu.textOf("ServicesLine1").find("1234"), std::string::npos) << s.menu.textOf("ServicesLine1");
    s.menu.press("ServicesScreen_Close");
    EXPECT_FALSE(s.menu.shown("ServicesScreen"));
    // Closing must reach the services too, or their screen state would still name a page the menu
    // no longer draws.
    EXPECT_EQ(s.menu.local.screen().kind, services::ServicesScreen::Kind::None);

    s.menu.press("AchievsUI");
    EXPECT_TRUE(s.menu.shown("ServicesScreen"));
    EXPECT_EQ(s.menu.textOf("ServicesScreen_Title"), "Achievements");
    EXPECT_FALSE(s.menu.textOf("ServicesLine1").empty());
}

// The seeds mix floats, an int and a string, and include a redeemed code and a collected social
// reward, so the end of the test can show both being paid out again.
TEST(MenuSettingTest, EraseAsksFirstThenEmptiesTheStoreAndQuits) {
    Settings s([](store::PrefsStore& p) {
        p.setFloat(keys::Gem, 900);
        p.setFloat(keys::BezUpRegen, 3);
        p.setFloat(keys::BuySkinHemlet4, 1);
        p.setFloat(keys::UnlockSpriteHemlet, 3);
        p.setFloat(keys::TideWalker, 1);
        p.setFloat(keys::InstaCount, 1);
        p.setInt(keys::IsChest, 1);
        p.setString(keys::ProfitChest, "5");
    });
    EXPECT_FALSE(s.menu.shown("DeletePanel"));
    s.menu.press("DeletePanel_Active");
    EXPECT_TRUE(s.menu.shown("DeletePanel"));
    s.menu.press("DeletePanel_Cancel");
    EXPECT_FALSE(s.menu.shown("DeletePanel"));
    EXPECT_TRUE(s.menu.prefs->hasKey(keys::Gem));
    EXPECT_FALSE(s.menu.engine->quitRequested());

    s.menu.press("DeletePanel_Active");
    EXPECT_TRUE(s.menu.press("Clean"));
    EXPECT_TRUE(s.menu.engine->quitRequested());
    // The press ran a frame after the erase, so this also shows that the scene, still running,
    // wrote none of these keys back.
    for (std::string_view key : keys::kAll) EXPECT_FALSE(s.menu.prefs->hasKey(key)) << key;

    // The next launch is a fresh install: language choice, and the first run.
    s.menu.relaunch({.scene = scenes::kLogoScene});
    EXPECT_EQ(s.menu.inv().Gem, 0);
    EXPECT_EQ(s.menu.inv().BezUpRegen, 0);
    EXPECT_EQ(s.menu.inv().UnlockSpriteHemlet, 0);
    EXPECT_EQ(s.menu.inv().TrainingCount, 0);
    // This makes 126 frames, enough for the logo scene to reach the language choice.
    s.menu.seconds(2.1f);
    EXPECT_TRUE(s.menu.shown("LanguagePanel"));
    s.menu.prefs->setFloat(keys::TrainingCount, 10);  // past the first run, into the menu again
    s.menu.relaunch({.scene = scenes::kMenuScene});
    s.menu.press("SettingPanelProv");
    s.redeem("TideWalker");
    EXPECT_EQ(s.menu.inv().Gem, 100) << "codes can be used again";
    s.menu.press("InstaClick");
    EXPECT_EQ(s.menu.inv().Gem, 150);
}

TEST(MenuSettingTest, TheMenuRunsAtNormalSpeedWhateverARunLeft) {
    Settings s;
    // Stands for a run left with time stopped. The menu is loaded into the same engine, because a
    // relaunch would build a new one and lose the zero that the menu has to undo.
    s.menu.engine->time().setTimeScale(0);
    s.menu.engine->scenes().load(scenes::kMenuScene);
    s.menu.frames(2);
    EXPECT_EQ(s.menu.engine->time().timeScale(), 1);
}

// The fixture has no texts here, so a text reads as its key, and a de: prefix proves it was looked
// up after the language changed.
TEST(MenuSettingTest, ALanguageChosenHereRebuildsTheMenuInIt) {
    Settings s;
    EXPECT_EQ(s.menu.textOf("LoadingGamePanelProv_Text"), "Menu.Play");
    // Read before the change, because a start of the hub adds one to this counter and the rebuild
    // must not.
    const float counter = s.menu.prefs->getFloat(keys::MenuCounter);
    EXPECT_TRUE(s.menu.press("SettingsLanguage_de"));
    EXPECT_TRUE(s.menu.shown("LanguageLoadingPanel")) << "scenes change only through a loading panel";
    s.menu.frames(10);
    EXPECT_EQ(s.menu.localization.chosen, std::vector<std::string>{"de"});
    EXPECT_EQ(s.menu.textOf("LoadingGamePanelProv_Text"), "de:Menu.Play");
    EXPECT_EQ(s.menu.textOf("SettingPanel_Title"), "de:Menu.Settings");
    EXPECT_EQ(s.menu.prefs->getFloat(keys::MenuCounter), counter) << "the same visit of the hub goes on";
    EXPECT_EQ(s.menu.scene().findAllWithTag("InvHelper").size(), 1u);
}

// The player comes back to the settings page they chose the language on, in that language, with
// nothing else changed: no other page or panel, the switches as they were set, the gems, and no
// rate panel offered again on the visit it was already offered on. The next start of the hub
// opens it plainly and counts as a start again.
TEST(MenuSettingTest, ALanguageChosenBringsThePlayerBackToTheSettingsPage) {
    // The seventh start of the hub: the rate panel is offered, and the player puts it off.
    Settings s([](store::PrefsStore& p) { p.setFloat(keys::MenuCounter, 6); });
    // The stored 6 became 7 at launch, which offers the panel; Settings opened its page
    // afterwards, so both are up.
    ASSERT_TRUE(s.menu.shown("LikePanel"));
    ASSERT_TRUE(s.menu.press("LikePanel_Close"));  // over the settings page, which is open
    ASSERT_TRUE(s.menu.press("Audiotoggle"));
    const float gems = s.menu.inv().Gem;
    // Names the panels that show, in array order and separated by spaces, so one comparison proves
    // that the expected panel is open and the others are not.
    const auto open = [&s] {
        std::string shown;
        for (const char* p : {"SettingPanel", "PromoPanel", "DeletePanel", "LikePanel", "UpgradesPanel", "ShopPanel",
                              "BoxPanel", "UpPanel", "OtherGamesPanel", "LanguageLoadingPanel", "LoadingGamePanel"})
            if (s.menu.shown(p)) shown += std::string(shown.empty() ? "" : " ") + p;
        return shown;
    };
    EXPECT_TRUE(s.menu.press("SettingsLanguage_de"));
    s.menu.frames(10);
    EXPECT_EQ(s.menu.textOf("SettingPanel_Title"), "de:Menu.Settings");
    EXPECT_EQ(open(), "SettingPanel");
    EXPECT_FALSE(s.switchOn("Audiotoggle")) << "the sound stays off";
    EXPECT_TRUE(s.menu.engine->audio().paused());
    EXPECT_EQ(s.menu.inv().Gem, gems);
    // A rebuild counted as a start would make this 8, and one that repeated the seventh start's
    // offer would have put LikePanel in the list above.
    EXPECT_EQ(s.menu.prefs->getFloat(keys::MenuCounter), 7);

    // Back from it, the hub is as it was; a second language change comes back the same way.
    EXPECT_TRUE(s.menu.press("SettingPanel_Close"));
    EXPECT_EQ(open(), "");
    EXPECT_TRUE(s.menu.press("SettingPanelProv"));
    EXPECT_TRUE(s.menu.press("SettingsLanguage_en"));
    s.menu.frames(10);
    EXPECT_EQ(open(), "SettingPanel");

    s.menu.relaunch();
    EXPECT_EQ(open(), "") << "a new launch opens on the hub itself";
    EXPECT_EQ(s.menu.prefs->getFloat(keys::MenuCounter), 8);
}

TEST(MenuSettingTest, TheRowsCloseUpOverTheLockedPlaylistAndMakeRoomWhenItUnlocks) {
    Settings s;
    // The first column, top to bottom: no row lies further under the one above than the rows
    // were laid out apart, and none overlaps it.
    const char* column[] = {"SoundRow", "GymButton", "PromoPanelProv", "LanguageTitle", "SettingsLanguages"};
    // Goes down the column and measures from the last visible row, so the place of a hidden row
    // counts as a hole if it is left empty. With a row at y 100 and height 50, the next visible
    // one must start between 150 and 180.
    auto noHoles = [&s, &column](const std::string& at) {
        // Negative until a visible row has been passed, because the first one has nothing above it
        // to be measured from.
        float bottom = -1;
        for (const char* name : column) {
            if (!s.menu.shown(name)) continue;
            const eng::Rect r = s.menu.object(name).worldRect();
            if (bottom >= 0) {
                EXPECT_GE(r.y - bottom, 0) << at << ": " << name << " overlaps the row above";
                EXPECT_LE(r.y - bottom, 30) << at << ": a hole above " << name;
            }
            bottom = r.y + r.h;
        }
    };
    s.menu.frames(1);
    EXPECT_FALSE(s.menu.shown("GymButton"));
    noHoles("locked");
    // Redeemed with the page open: the row appears in its place and the rows under it move down.
    s.redeem("QOX");
    s.menu.frames(1);
    EXPECT_TRUE(s.menu.shown("GymButton"));
    noHoles("unlocked");
}
