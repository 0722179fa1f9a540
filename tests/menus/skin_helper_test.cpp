// The helmet page: buying, selecting, what a relaunch restores, and what the next run's craft wears.
#include <gtest/gtest.h>

#include "content/art.hpp"
#include "menu_fixture.hpp"
#include "menus/skin_helper.hpp"
#include "progress/achiv_helper.hpp"

using testing_support::MenuFixture;

namespace {

// The helmet page, open; skins are numbered 1 to 21 as on the page.
struct Skins {
    // Stores the common values, then lets the caller add to them or overwrite them, and opens the
    // page once the store is complete.
    explicit Skins(const std::function<void(store::PrefsStore&)>& before = {})
        : menu([&](store::PrefsStore& p) {
              testing_support::pastTutorialAndLanguage(p);
              if (before) before(p);
          }) {
        open();
    }
    void open() { menu.press("ShopPanelProv"); }
    SkinHelper& skins() { return menu.find<SkinHelper>(); }
    std::string label(int n) { return menu.textOf("UnlockHemletText" + std::to_string(n)); }
    // Compares the button's sprite with the page's own green one, so it tells which helmet is worn
    // and not which are owned.
    bool green(int n) {
        return menu.object("HemletButton_Img" + std::to_string(n)).get<eng::Image>()->sprite ==
               skins().HemletButton_Green_Img;
    }
    bool owned(int n) {  // select button shown, buy button (if any) hidden
        const bool select = menu.object("UnlockHemletButton" + std::to_string(n)).activeSelf();
        // The first helmet has no buy button, so the lookup is skipped for it. The check below
        // then asks only that its select button is shown.
        const bool buy = n > 1 && menu.object("HemletButton" + std::to_string(n)).activeSelf();
        EXPECT_NE(select, buy) << "skin " << n << " shows exactly one of its two buttons";
        return select;
    }
    // The price list begins with skin 2: skin 2 reads entry 0 and skin 21 reads entry 19. The
    // number must be at least 2, because for 1 the index would wrap around to a huge unsigned
    // value.
    int price(int n) { return skins().PriceHemlet[static_cast<std::size_t>(n - 2)]; }
    // Leaves the menu for the run and returns the sprite on the craft there. The helmet page
    // belongs to the menu, so the tests call this last, after their checks of labels and buttons.
    eng::SpritePtr craftInNextRun() {
        menu.press("LoadingGamePanelProv");
        menu.seconds(0.5f);
        EXPECT_EQ(menu.sceneIndex(), scenes::kRunScene);
        return menu.object("UFO_Body").get<eng::SpriteRenderer>()->sprite;
    }
    MenuFixture menu;
};

}  // namespace

TEST(SkinHelperTest, FreshInstallWearsTheFirstHelmet) {
    Skins s;
    EXPECT_TRUE(s.green(1));
    // This struct sets no words for the language keys, unlike the shop's, so labels are compared
    // with the keys themselves.
    EXPECT_EQ(s.label(1), "Up.Activated");
    EXPECT_TRUE(s.owned(1));
    for (int n = 2; n <= 21; ++n) {
        EXPECT_FALSE(s.green(n)) << n;
        // This label means "not worn", whether the helmet is owned or not: a bought helmet that
        // has been taken off reads the same. Ownership has to be read from the buttons.
        EXPECT_EQ(s.label(n), "Up.Unlocked") << n;
        EXPECT_FALSE(s.owned(n)) << n;
        EXPECT_EQ(s.menu.textOf("PriceHemletText" + std::to_string(n)), std::to_string(s.price(n))) << n;
    }
    EXPECT_EQ(s.price(2), 500);
    EXPECT_EQ(s.price(21), 20000);
    // Starts at 3 because each price is compared with the one before, and 2 is the lowest skin
    // that has a price.
    for (int n = 3; n <= 21; ++n) EXPECT_GT(s.price(n), s.price(n - 1)) << "prices rise along the page";
    EXPECT_EQ(s.craftInNextRun(), content::saucerSprite(0));
}

TEST(SkinHelperTest, BuyingWithExactlyThePriceSelectsTheHelmetAtOnce) {
    Skins s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 2000); });  // helmet 5's price
    // Confirms that the stored gems match the price exactly; if the price list changed, the rest
    // of the test would no longer cover that case.
    ASSERT_EQ(s.price(5), 2000);
    EXPECT_TRUE(s.menu.press("HemletButton5"));
    const auto& p = *s.menu.prefs;
    EXPECT_EQ(s.menu.inv().Gem, 0);
    EXPECT_EQ(p.getFloat(keys::Gem), 0);
    EXPECT_EQ(p.getFloat(keys::BuySkinHemlet5), 1);
    EXPECT_EQ(p.getFloat(keys::UnlockSpriteHemlet), 4) << "skin 5 has index 4";
    // Counts helmets bought, in the store and, below, in the live achievement helper as well.
    EXPECT_EQ(p.getFloat(keys::AchivSkins), 1);
    EXPECT_EQ(s.menu.find<AchivHelper>().AchivSkins, 1);
    EXPECT_TRUE(s.green(5));
    EXPECT_FALSE(s.green(1));
    EXPECT_EQ(s.label(5), "Up.Activated");
    EXPECT_EQ(s.label(1), "Up.Unlocked");
    EXPECT_TRUE(s.owned(5));
    EXPECT_EQ(s.craftInNextRun(), content::saucerSprite(4));
}

TEST(SkinHelperTest, TooFewGemsBuyNothing) {
    // One gem short of the 2000 that helmet 5 costs.
    Skins s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 1999); });
    s.menu.press("HemletButton5");
    EXPECT_EQ(s.menu.inv().Gem, 1999);
    EXPECT_FALSE(s.menu.prefs->hasKey(keys::BuySkinHemlet5));
    EXPECT_FALSE(s.menu.prefs->hasKey(keys::AchivSkins));
    EXPECT_FALSE(s.owned(5));
    EXPECT_TRUE(s.green(1));
}

TEST(SkinHelperTest, ARelaunchKeepsWhatWasBoughtAndNothingElse) {
    Skins s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 2500); });
    s.menu.press("HemletButton4");  // 1500
    // From here on the page can show only what was written to the store, so this checks that the
    // buy and the selection were both saved. The page has to be opened again afterwards.
    s.menu.relaunch();
    s.open();
    EXPECT_TRUE(s.owned(4));
    EXPECT_TRUE(s.green(4));
    EXPECT_EQ(s.label(4), "Up.Activated");
    for (int n = 2; n <= 21; ++n)
        if (n != 4) {
            EXPECT_FALSE(s.owned(n)) << n;
        }
    // 2500 - 1500, read back after the relaunch.
    EXPECT_EQ(s.menu.inv().Gem, 1000);
}

TEST(SkinHelperTest, SelectingTheFirstHelmetAgainStoresZero) {
    Skins s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 5000); });
    s.menu.press("HemletButton2");
    s.menu.press("HemletButton3");
    // Buying helmet 3 after helmet 2 moves the selection along, and the stored index is one less
    // than the skin's number.
    EXPECT_EQ(s.menu.prefs->getFloat(keys::UnlockSpriteHemlet), 2);
    EXPECT_TRUE(s.menu.press("UnlockHemletButton1"));
    EXPECT_EQ(s.menu.prefs->getFloat(keys::UnlockSpriteHemlet), 0);
    EXPECT_TRUE(s.green(1));
    EXPECT_EQ(s.label(1), "Up.Activated");
    EXPECT_EQ(s.label(3), "Up.Unlocked");
    EXPECT_TRUE(s.owned(3)) << "an owned helmet stays owned when another is worn";
    // Two helmets were bought; putting the first one on again does not add to the count.
    EXPECT_EQ(s.menu.find<AchivHelper>().AchivSkins, 2);
    EXPECT_EQ(s.craftInNextRun(), content::saucerSprite(0));
}

TEST(SkinHelperTest, StoredSelectionIsRestoredOnTheNextStart) {
    Skins s([](store::PrefsStore& p) {
        // The owned flag and the selection are separate keys, so both are stored here. Index 11 is
        // skin 12.
        p.setFloat(keys::BuySkinHemlet12, 1);
        p.setFloat(keys::UnlockSpriteHemlet, 11);
        p.setFloat(keys::BuySkinHemlet7, 0);  // a flag that is not 1 counts as not bought
    });
    EXPECT_EQ(s.label(12), "Up.Activated");
    EXPECT_TRUE(s.green(12));
    EXPECT_FALSE(s.green(1));
    EXPECT_EQ(s.label(1), "Up.Unlocked");
    EXPECT_TRUE(s.owned(12));
    EXPECT_FALSE(s.owned(7));
    EXPECT_EQ(s.craftInNextRun(), content::saucerSprite(11));
}
