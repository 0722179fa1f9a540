// The achievements page: when a goal becomes claimable, what its text reads, what a claim pays and
// reports, and the thirteenth goal that counts the others.
#include <gtest/gtest.h>

#include "menus/menu_fixture.hpp"
#include "platform/engine/format.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/achiv_panel.hpp"

using testing_support::MenuFixture;

namespace {

// Runs the achievements page inside a whole menu whose store is filled before it is built, because
// counters are loaded at start. A page object opens the page with the hub's button and then finds
// each goal's text, button, marks and tick by adding a suffix to the goal's name. Most tests plant
// counters, read what the page shows, press a claim, and compare the balance in memory with the
// stored one and with the reports the fake game services kept. Relaunching the menu on the same
// store shows which results were saved and which lived only in the page.
struct Page {
    explicit Page(const std::function<void(store::PrefsStore&)>& before = {},
                  const std::function<void(MenuFixture&)>& services = {})
        : menu([&](store::PrefsStore& p) {
              // The common setup goes first, so a value that a test stores for the same key wins.
              testing_support::pastTutorialAndLanguage(p);
              if (before) before(p);
          }) {
        // Changes to the fake services land after the menu is built but before the page is opened,
        // and so before a claim can be made.
        if (services) services(menu);
        menu.press("AchivCanvasTrue");
    }
    AchivPanel& panel() { return menu.find<AchivPanel>(); }
    std::string text(std::string_view goal) { return menu.textOf(std::string(goal) + "_Text"); }
    bool claimable(std::string_view goal) {
        return menu.object(std::string(goal) + "_Button").get<eng::Button>()->interactable;
    }
    bool marked(std::string_view goal) { return menu.shown(std::string(goal) + "_Exclam"); }
    bool completed(std::string_view goal) { return menu.shown(std::string(goal) + "_Complete"); }
    // The result tells whether the press was taken: a second claim of the same goal gives false.
    bool claim(std::string_view goal) { return menu.press(std::string(goal) + "_Button"); }
    MenuFixture menu;
};

// Puts a goal's counter at a value, the way its Part of the game stores it.
void setCounter(store::PrefsStore& p, const AchivPanel::Goal& g, float value) {
    // A goal names its counter only as a pointer to an AchivHelper field, so this table leads from
    // the field to its stored key. A counter without a row here would be left unset, and its goals
    // would not reach their thresholds in the tests.
    static const std::pair<float AchivHelper::*, std::string_view> kKeys[] = {
        {&AchivHelper::AchivChest, keys::AchivChest},   {&AchivHelper::AchivDist, keys::AchivDist},
        {&AchivHelper::AchivSkins, keys::AchivSkins},   {&AchivHelper::AchivCrystal, keys::AchivCrystal},
        {&AchivHelper::AchivEnemyKill, keys::AchivEnemyKill}, {&AchivHelper::AchivQuorb, keys::AchivQuorb},
        {&AchivHelper::AchivAchiv, keys::AchivAchiv}};
    for (auto [field, key] : kKeys)
        if (field == g.counter) p.setFloat(key, value);
}

}  // namespace

TEST(AchivPanelTest, EachGoalIsClaimableExactlyAtItsThreshold) {
    for (const AchivPanel::Goal& g : AchivPanel::goals()) {
        const std::string name(g.name);
        // One below the threshold is the nearest whole count that must still fail. With 99 stored,
        // a goal of 100 reads the rounded counter followed by its suffix, 99/100; with a threshold
        // of 1 the stored counter is 0.
        Page below([&](store::PrefsStore& p) { setCounter(p, g, g.threshold - 1); });
        EXPECT_FALSE(below.claimable(name)) << name;
        EXPECT_EQ(below.text(name), eng::formatNumber(g.threshold - 1, "0") + std::string(g.suffix)) << name;
        EXPECT_FALSE(below.marked(name)) << name;

        Page at([&](store::PrefsStore& p) { setCounter(p, g, g.threshold); });
        EXPECT_TRUE(at.claimable(name)) << name;
        EXPECT_EQ(at.text(name), "Achiv.Take") << name;
        EXPECT_TRUE(at.marked(name)) << name;
        // The hub's mark is checked only in this half. Goals share counters, so one below a higher
        // threshold may already satisfy a lower one: a distance of 299 misses AchivDist300 but
        // makes AchivDist100 claimable, which shows the mark.
        EXPECT_TRUE(at.menu.shown("ExclamImg")) << name;
    }
}

TEST(AchivPanelTest, TheTextRoundsWhileTheTestDoesNot) {
    // The label rounds 99.6 to 100, but the threshold is compared with the unrounded 99.6, so the
    // text reads 100/100 while the button stays disabled.
    Page page([](store::PrefsStore& p) { p.setFloat(keys::AchivDist, 99.6f); });
    EXPECT_EQ(page.text("AchivDist100"), "100/100");
    EXPECT_FALSE(page.claimable("AchivDist100"));
    EXPECT_EQ(page.text("AchivDist300"), "100/300");
    EXPECT_EQ(page.text("AchivChest10"), "0/10") << "a counter of 0 reads 0";
    EXPECT_EQ(page.text("AchivFirstSkins"), "0/1");
}

TEST(AchivPanelTest, AClaimPaysReportsAndCounts) {
    Page page([](store::PrefsStore& p) {
        // A distance of 320 satisfies both the 100 and the 300 goal, so one of them is still open
        // after the other is claimed. The balance goes from 10 to 110 with the reward of 100.
        p.setFloat(keys::AchivDist, 320);
        p.setFloat(keys::Gem, 10);
    });
    const auto& p = *page.menu.prefs;
    ASSERT_TRUE(page.claimable("AchivDist300"));
    EXPECT_TRUE(page.claim("AchivDist300"));
    EXPECT_EQ(p.getFloat(keys::IsAchivDist300), 1);
    EXPECT_EQ(page.menu.inv().Gem, 110);
    EXPECT_EQ(p.getFloat(keys::Gem), 110);
    EXPECT_FALSE(page.claimable("AchivDist300"));
    EXPECT_FALSE(page.marked("AchivDist300"));
    EXPECT_TRUE(page.completed("AchivDist300"));
    EXPECT_FALSE(page.menu.shown("ExclamImg")) << "hidden although AchivDist100 is still claimable";
    EXPECT_TRUE(page.claimable("AchivDist100"));
    EXPECT_EQ(p.getFloat(keys::AchivAchiv), 1);
    EXPECT_EQ(page.menu.find<AchivHelper>().AchivAchiv, 1);
    // The bar divides by all thirteen goals, the last one included, so a single claim fills 1/13
    // of it.
    EXPECT_FLOAT_EQ(page.menu.object("AchivBarImg").get<eng::Image>()->fillAmount, 1.0f / 13);
    EXPECT_EQ(page.menu.textOf("Achiv_Progress_Text"), "1/13");
    const auto& reported = page.menu.fake.gameServices.progress;
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, page.menu.fake.config.gpgs.at("achievement_cover_the_distance_300"));
    EXPECT_EQ(reported[0].second, 100);
    // A goal tested only at page start keeps its claim text until then, and the mark stays hidden.
    page.menu.seconds(1);
    EXPECT_FALSE(page.menu.shown("ExclamImg"));
    EXPECT_FALSE(page.claim("AchivDist300")) << "claimed once only";
    EXPECT_EQ(page.menu.inv().Gem, 110);

    // The new menu knows of the claim only through the store, so Achiv.Complete below depends on
    // the saved IsAchivDist300 flag.
    page.menu.relaunch();
    EXPECT_TRUE(page.menu.shown("ExclamImg")) << "the next page start finds AchivDist100 again";
    EXPECT_EQ(page.text("AchivDist300"), "Achiv.Complete");
    EXPECT_TRUE(page.completed("AchivDist300"));
    EXPECT_FALSE(page.claimable("AchivDist300"));
}

TEST(AchivPanelTest, GoalsTestedEveryFrameComeUpWithinAFrame) {
    Page page([](store::PrefsStore& p) { p.setFloat(keys::Gem, 500); });
    EXPECT_EQ(page.text("AchivFirstSkins"), "0/1");
    page.menu.press("AchivCanvasFalse");
    page.menu.press("ShopPanelProv");
    // Buying this item raises the skins counter from 0 to 1 while the achievements page is closed.
    // The goal has to become claimable without the page being opened again.
    page.menu.press("HemletButton2");
    EXPECT_TRUE(page.claimable("AchivFirstSkins"));
    EXPECT_TRUE(page.menu.shown("ExclamImg")) << "the hub's mark shows while the page is not drawn";
    EXPECT_EQ(page.text("AchivFirstSkins"), "Achiv.Take");
}

TEST(AchivPanelTest, TheLastGoalWaitsForTheOtherTwelve) {
    Page page([](store::PrefsStore& p) {
        // Each counter is high enough for all of its goals, so twelve can be claimed straight
        // away. AchivAchiv is not set, because only the claims themselves may raise it.
        p.setFloat(keys::AchivChest, 10);
        p.setFloat(keys::AchivDist, 10000);
        p.setFloat(keys::AchivSkins, 20);
        p.setFloat(keys::AchivEnemyKill, 100);
        p.setFloat(keys::AchivQuorb, 1);
        p.setFloat(keys::AchivCrystal, 10000);
    });
    for (const AchivPanel::Goal& g : AchivPanel::goals()) {
        if (g.name == "AchivAchiv") continue;
        // This also runs before the twelfth claim, when the count is 11, so a last goal that
        // opened one claim too early would be caught.
        EXPECT_FALSE(page.claimable("AchivAchiv")) << "before " << g.name;
        EXPECT_TRUE(page.claim(g.name)) << g.name;
    }
    EXPECT_EQ(page.text("AchivAchiv"), "Achiv.Take");
    EXPECT_TRUE(page.claimable("AchivAchiv"));
    EXPECT_EQ(page.menu.textOf("Achiv_Progress_Text"), "12/13");
    EXPECT_TRUE(page.claim("AchivAchiv"));
    page.menu.frames(1);
    EXPECT_EQ(page.menu.textOf("Achiv_Progress_Text"), "13/13");
    EXPECT_FLOAT_EQ(page.menu.object("AchivBarImg").get<eng::Image>()->fillAmount, 1);
    EXPECT_EQ(page.menu.inv().Gem, 1300) << "the thirteen rewards add up to 1300";
    EXPECT_EQ(page.menu.fake.gameServices.progress.size(), 13u);
}

TEST(AchivPanelTest, AClaimWhileSignedOutStillPays) {
    Page page([](store::PrefsStore& p) { p.setFloat(keys::AchivQuorb, 1); },
              [](MenuFixture& m) {
                  m.fake.gameServices.refuse = true;
                  m.fake.gameServices.signedIn = false;
              });
    EXPECT_TRUE(page.claim("AchivQuorb"));
    EXPECT_EQ(page.menu.inv().Gem, 50);
    EXPECT_EQ(page.menu.prefs->getFloat(keys::IsAchivQuorb), 1);
    page.menu.frames(2);
    page.menu.relaunch();
    EXPECT_EQ(page.text("AchivQuorb"), "Achiv.Complete");
    // The fake records an attempt even when it refuses it, so sending the report again after the
    // relaunch would make this 2.
    EXPECT_EQ(page.menu.fake.gameServices.progress.size(), 1u) << "the failed report is not repeated";
}
