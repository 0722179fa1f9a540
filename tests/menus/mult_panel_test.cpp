// The menu hub: the menu tutorial's chain of overlays, the rate panel, the gem balance, the pages.
#include <gtest/gtest.h>

#include "menu_fixture.hpp"
#include "menus/mult_panel.hpp"

using testing_support::MenuFixture;

namespace {

// Starts the hub from a chosen stored state, presses its buttons or calls its handlers, and checks
// the overlays, panels and stored values that result. hubAt writes the language mark and the
// tutorial state, then runs the test's own additions, so these can override both. The launch and
// its first frame happen inside the construction, so the start's effects, such as the raised
// MenuCounter, are already there when a test begins. The fixture is returned as a temporary and so
// is built directly in the caller's variable.
MenuFixture hubAt(float trainingCount, const std::function<void(store::PrefsStore&)>& more = {}) {
    return MenuFixture([&](store::PrefsStore& p) {
        p.setFloat(keys::LanguageFistStart, 1);
        p.setFloat(keys::TrainingCount, trainingCount);
        if (more) more(p);
    });
}

// The named object must carry a Canvas, as the pointer is used without a check.
int order(MenuFixture& m, std::string_view name) { return m.object(name).get<eng::Canvas>()->sortingOrder; }

// Which of the four overlays show, as a string of 0s and 1s: "1000" is the first alone.
std::string overlays(MenuFixture& m) {
    // The panels are numbered from 2, so the first character stands for Training_Panel_2 and
    // "0100" means that Training_Panel_3 shows alone.
    std::string s;
    for (int i = 2; i <= 5; ++i) s += m.shown("Training_Panel_" + std::to_string(i)) ? '1' : '0';
    return s;
}

}  // namespace

// The live state runs ahead of the stored one during the first two overlays. From a stored 3 the
// live state is 4; Training_Step_4 makes them 6 and 5, Training_Step_6 makes both 8, and
// Training_Step_8 makes both 10 and sends TutorialEnd.
TEST(MultPanelTest, TheMenuTutorialRunsFromThreeToTen) {
    MenuFixture m = hubAt(3);
    const auto& p = *m.prefs;
    MultPanel& hub = m.find<MultPanel>();
    EXPECT_EQ(p.getFloat(keys::MenuCounter), 1);
    EXPECT_EQ(overlays(m), "1000");
    EXPECT_EQ(order(m, "Training_Panel_2"), 2) << "the overlay lies over the hub";
    EXPECT_EQ(order(m, "Training_Button_2"), 3) << "and its button over the overlay";
    EXPECT_EQ(m.inv().TrainingCount, 4);
    EXPECT_EQ(p.getFloat(keys::TrainingCount), 3) << "the first overlay shown is not stored";

    EXPECT_TRUE(m.press("Training_Step_4"));
    EXPECT_EQ(overlays(m), "0100");
    EXPECT_EQ(order(m, "Training_Panel_2"), 0);
    EXPECT_EQ(order(m, "Training_Button_2"), 1);
    EXPECT_EQ(m.inv().TrainingCount, 6);
    EXPECT_EQ(p.getFloat(keys::TrainingCount), 5);

    EXPECT_TRUE(m.press("Training_Step_6"));
    EXPECT_EQ(overlays(m), "0010");
    EXPECT_EQ(m.inv().TrainingCount, 8);
    EXPECT_EQ(p.getFloat(keys::TrainingCount), 8) << "the third overlay shown is stored";
    EXPECT_EQ(m.fake.analytics.count("TutorialEnd"), 0);

    EXPECT_TRUE(m.press("Training_Step_8"));
    EXPECT_EQ(overlays(m), "0001");
    EXPECT_EQ(order(m, "Training_Panel_5"), 2);
    EXPECT_EQ(order(m, "Training_Button_5"), 3);
    EXPECT_EQ(m.inv().TrainingCount, 10);
    EXPECT_EQ(p.getFloat(keys::TrainingCount), 10);
    EXPECT_EQ(m.fake.analytics.count("TutorialEnd"), 1);

    // A step pressed out of turn changes nothing.
    hub.Training_Step_4();
    hub.Training_Step_8();
    EXPECT_EQ(m.inv().TrainingCount, 10);
    EXPECT_EQ(m.fake.analytics.count("TutorialEnd"), 1);

    // The last overlay's button leaves for the run; the next hub start shows no overlay.
    EXPECT_TRUE(m.press("Training_Play"));
    EXPECT_TRUE(m.shown("LoadingGamePanel"));
    // The fake analytics outlives the relaunch, so a count still at 1 shows that the new start did
    // not send the event again.
    m.relaunch();
    EXPECT_EQ(overlays(m), "0000");
    EXPECT_EQ(m.fake.analytics.count("TutorialEnd"), 1);
}

// A launch resumes from the stored value: 3 brings back the first overlay and 5 the second, each
// moving the live state on by one again.
TEST(MultPanelTest, LeavingDuringTheFirstTwoOverlaysBringsThemBack) {
    MenuFixture m = hubAt(3);
    m.relaunch();
    EXPECT_EQ(overlays(m), "1000") << "state 4 was not stored";
    m.press("Training_Step_4");
    m.relaunch();
    EXPECT_EQ(overlays(m), "0100") << "state 6 was not stored";
    EXPECT_EQ(m.inv().TrainingCount, 6);
}

// These states must pass through a start unchanged. 8 is what the third overlay stores, so that
// overlay does not come back after a relaunch, and 3.5 shows that the state is not rounded to a
// whole step.
TEST(MultPanelTest, OtherStatesShowNoOverlay) {
    for (float state : {0.0f, 1.0f, 2.0f, 8.0f, 10.0f, 3.5f}) {
        MenuFixture m = hubAt(state);
        EXPECT_EQ(overlays(m), "0000") << "state " << state;
        EXPECT_EQ(m.inv().TrainingCount, state) << "state " << state;
        EXPECT_EQ(m.prefs->getFloat(keys::TrainingCount), state) << "state " << state;
    }
}

TEST(MultPanelTest, TheRatePanelComesEverySeventhStartUntilRated) {
    struct Row {
        float storedCounter;
        float likeProverka;
        bool offered;
    };
    // The start raises the counter before the offer is decided: a stored 6 or 13 becomes 7 or 14
    // and offers the panel, while 7 becomes 8 and does not. The last row reaches 7 as well, but is
    // already rated.
    for (Row r : {Row{6, 0, true}, {7, 0, false}, {13, 0, true}, {0, 0, false}, {5, 0, false}, {6, 1, false}}) {
        MenuFixture m = hubAt(10, [&](store::PrefsStore& p) {
            p.setFloat(keys::MenuCounter, r.storedCounter);
            p.setFloat(keys::LikeProverka, r.likeProverka);
        });
        EXPECT_EQ(m.prefs->getFloat(keys::MenuCounter), r.storedCounter + 1);
        EXPECT_EQ(m.shown("LikePanel"), r.offered) << "start number " << r.storedCounter + 1;
    }
}

TEST(MultPanelTest, RatingRecordsItAndOpensTheStorePage) {
    MenuFixture m = hubAt(10, [](store::PrefsStore& p) { p.setFloat(keys::MenuCounter, 6); });
    ASSERT_TRUE(m.shown("LikePanel"));
    EXPECT_TRUE(m.press("GoogleLike"));
    EXPECT_FALSE(m.shown("LikePanel"));
    EXPECT_EQ(m.prefs->getFloat(keys::LikeProverka), 1);
    ASSERT_EQ(m.fake.browser.opened.size(), 1u);
    EXPECT_EQ(m.fake.browser.opened[0], m.fake.config.urls.storePage);
    // Makes the next start number 14, when the panel would be due, so only the stored rating can
    // keep it away.
    m.prefs->setFloat(keys::MenuCounter, 13);
    m.relaunch();
    EXPECT_FALSE(m.shown("LikePanel")) << "once rated, never asked again";
}

TEST(MultPanelTest, LaterClosesTheRatePanelAndItComesBackSevenStartsOn) {
    MenuFixture m = hubAt(10, [](store::PrefsStore& p) { p.setFloat(keys::MenuCounter, 6); });
    EXPECT_TRUE(m.press("LikePanel_Close"));
    EXPECT_FALSE(m.shown("LikePanel"));
    EXPECT_EQ(m.prefs->getFloat(keys::LikeProverka), 0);
    // The panel was put off on start 7, so these six relaunches are starts 8 to 13.
    for (int i = 0; i < 6; ++i) {
        m.relaunch();
        EXPECT_FALSE(m.shown("LikePanel"));
    }
    m.relaunch();
    EXPECT_TRUE(m.shown("LikePanel")) << "start 14";
}

TEST(MultPanelTest, TheGemBalanceReadsZeroOrTheWholeNumber) {
    for (auto [gems, shown] : {std::pair{0.0f, "0"}, {12345.0f, "12345"}, {7.4f, "7"}, {1000000.0f, "1000000"}}) {
        MenuFixture m = hubAt(10, [g = gems](store::PrefsStore& p) { p.setFloat(keys::Gem, g); });
        EXPECT_EQ(m.textOf("crystalText"), shown) << gems;
    }
}

TEST(MultPanelTest, EachPageFlipsOnItsOwnWithoutClosingAnother) {
    MenuFixture m = hubAt(10);
    const std::pair<const char*, const char*> pages[] = {
        {"SettingPanelProv", "SettingPanel"}, {"ShopPanelProv", "ShopPanel"},         {"UpgradesPanelProv", "UpgradesPanel"},
        {"OtherGamesPanelProv", "OtherGamesPanel"}, {"UpPanelProv", "UpPanel"},       {"BoxPanelProv", "BoxPanel"}};
    MultPanel& hub = m.find<MultPanel>();
    for (auto [toggle, page] : pages) {
        EXPECT_FALSE(m.shown(page)) << page << " starts hidden";
        EXPECT_TRUE(m.press(toggle)) << toggle;
        EXPECT_TRUE(m.shown(page)) << page;
    }
    // Every page is open at once now; each closes by its own toggle.
    hub.BoxPanelProv();
    EXPECT_FALSE(m.shown("BoxPanel"));
    EXPECT_TRUE(m.shown("SettingPanel"));
    EXPECT_TRUE(m.press("UpPanel_Close"));
    EXPECT_FALSE(m.shown("UpPanel"));
}

// This page is hidden by switching off its canvas, not by deactivating the object, so shown()
// stays true throughout and the canvas has to be asked instead.
TEST(MultPanelTest, TheAchievementsPageOnlyStopsBeingDrawn) {
    MenuFixture m = hubAt(10);
    auto& canvas = *m.object("AchivPanel").get<eng::Canvas>();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(m.shown("AchivPanel")) << "the page object stays active, so its goals are tested";
    EXPECT_FALSE(m.press("AchivChest10_Button")) << "nothing on a page that is not drawn can be pressed";
    EXPECT_TRUE(m.press("AchivCanvasTrue"));
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(m.press("AchivCanvasFalse"));
    EXPECT_FALSE(canvas.enabled());
}

TEST(MultPanelTest, TheWaysToMoreGemsOpenThePagesThatPay) {
    MenuFixture m = hubAt(10);
    m.press("UpPanelProv");
    EXPECT_TRUE(m.press("UpPromo"));
    EXPECT_FALSE(m.shown("UpPanel"));
    EXPECT_TRUE(m.shown("SettingPanel"));
    EXPECT_TRUE(m.shown("PromoPanel"));
    // UpPromo closed this page, so the same toggle opens it again for the second way.
    m.press("UpPanelProv");
    EXPECT_TRUE(m.press("UpChest"));
    EXPECT_TRUE(m.shown("BoxPanel"));
}
