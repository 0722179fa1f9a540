// The upgrade shop: the price table, buys, the word shown for a full track, and a refused buy.
#include <gtest/gtest.h>

#include <optional>

#include "menu_fixture.hpp"
#include "menus/shop_helper.hpp"

using testing_support::MenuFixture;

namespace {

// The shop page with the store filled first; the page starts the first time it is shown.
struct Shop {
    // Stores the common values first and then runs the caller's function, so a test can add to
    // them or overwrite them. The page is opened last, and its first refresh therefore works from
    // the finished store.
    explicit Shop(const std::function<void(store::PrefsStore&)>& before = {})
        : menu([&](store::PrefsStore& p) {
              testing_support::pastTutorialAndLanguage(p);
              // The default argument is an empty std::function, and calling that would throw.
              if (before) before(p);
          }) {
        // Set before the press below, so the word is there when the page starts.
        menu.localization.texts["Up.Max"] = "Full";  // a full track reads the language's own word
        menu.press("UpgradesPanelProv");
    }
    ShopHelper& shop() { return menu.find<ShopHelper>(); }
    std::string price(const std::string& track) { return menu.textOf("PriceText" + track); }
    bool buyable(const std::string& track) { return menu.object("Button" + track).get<eng::Button>()->interactable; }
    // Walks the cells by name from number 1 and stops at the first number with no object, so the
    // cells must be numbered without a gap. With BenzRegen at level 6 it finds cells 1 to 7,
    // counts the six that carry the full sprite, and returns when number 8 is missing.
    int fullCells(const std::string& track) {
        int full = 0;
        for (int i = 1;; ++i) {
            eng::GameObject* cell = menu.scene().findByName(track + "ImgObj" + std::to_string(i));
            if (!cell) return full;
            full += cell->get<eng::Image>()->sprite == shop().Img_Full;
        }
    }
    // Counts in the same way but ignores the sprites: for Life it finds 1, 2 and 3, misses 4 and
    // returns 3.
    int cells(const std::string& track) {
        int n = 0;
        while (menu.scene().findByName(track + "ImgObj" + std::to_string(n + 1))) ++n;
        return n;
    }
    MenuFixture menu;
};

}  // namespace

TEST(ShopHelperTest, PriceOfTheNextLevelByTheLevelNow) {
    struct Row {
        float level;
        // An empty optional means that nothing is for sale at that level, which is different from
        // a price of 0.
        std::optional<float> life, benzRegen, score;
    };
    // Lives have prices only at 1 and 2, since a player starts with one life and stops at three.
    // The other columns run from level 0 to 6: 400 + 100 per level, which gives 1000 at level 6,
    // and 1000 per level reached, which gives 7000 at level 6. Level 7 is full.
    const Row rows[] = {
        {0, std::nullopt, 400, 1000}, {1, 2000, 500, 2000},          {2, 5000, 600, 3000},
        {3, std::nullopt, 700, 4000}, {4, std::nullopt, 800, 5000},  {5, std::nullopt, 900, 6000},
        {6, std::nullopt, 1000, 7000}, {7, std::nullopt, std::nullopt, std::nullopt},
        {8, std::nullopt, std::nullopt, std::nullopt},
        // Levels are matched exactly: a damaged fractional level has no price of its own.
        {1.5f, std::nullopt, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        // Comparing optionals also compares whether there is a price, so an empty expectation is
        // met by an empty result and not by 0.
        EXPECT_EQ(ShopHelper::lifePrice(r.level), r.life) << "life at " << r.level;
        EXPECT_EQ(ShopHelper::benzRegenPrice(r.level), r.benzRegen) << "fuel refill and magnet at " << r.level;
        EXPECT_EQ(ShopHelper::scorePrice(r.level), r.score) << "score and rocket at " << r.level;
    }
}

TEST(ShopHelperTest, FreshInstallOpensAtLevelZeroWithTheFirstPrices) {
    Shop s;
    // The first element names std::pair and so fixes the type of the list; the bare braces after
    // it convert to that type.
    for (auto [track, price] : {std::pair{"BenzRegen", "400"}, {"Magnite", "400"}, {"Score", "1000"}, {"Rocket", "1000"}}) {
        EXPECT_EQ(s.price(track), price) << track;
        EXPECT_EQ(s.cells(track), 7) << track;
        EXPECT_EQ(s.fullCells(track), 0) << track;
        EXPECT_TRUE(s.buyable(track)) << track;
    }
    // Lives start at 1 of 3: one full cell, and the second life costs 2000.
    EXPECT_EQ(s.cells("Life"), 3);
    EXPECT_EQ(s.fullCells("Life"), 1);
    EXPECT_EQ(s.price("Life"), "2000");
    EXPECT_EQ(s.menu.textOf("GemText"), "0") << "an empty purse reads 0, not nothing";
}

TEST(ShopHelperTest, ExactlyEnoughGemsBuysTheLevelAndLeavesZero) {
    // Exactly the first Score price, so a shop that asked for more gems than the price would
    // refuse here.
    Shop s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 1000); });
    EXPECT_EQ(s.menu.textOf("GemText"), "1000");
    EXPECT_TRUE(s.menu.press("ButtonScore"));
    // The purse in memory and the stored one are checked separately, because a buy has to change
    // both.
    EXPECT_EQ(s.menu.inv().Gem, 0);
    EXPECT_EQ(s.menu.prefs->getFloat(keys::Gem), 0);
    EXPECT_EQ(s.menu.prefs->getFloat(keys::ScoreUp), 1);
    EXPECT_EQ(s.menu.textOf("GemText"), "0");
    EXPECT_EQ(s.price("Score"), "2000") << "the same refresh shows the next level's price";
    EXPECT_EQ(s.fullCells("Score"), 1);
}

TEST(ShopHelperTest, TheLastLevelShowsMaxAndLocksTheButton) {
    Shop s([](store::PrefsStore& p) {
        // One level short of the seven cells, so a single buy fills the track. The 1500 gems pay
        // the last price of 1000 and leave 500.
        p.setFloat(keys::BezUpRegen, 6);
        p.setFloat(keys::Gem, 1500);
    });
    EXPECT_EQ(s.price("BenzRegen"), "1000");
    EXPECT_TRUE(s.menu.object("BenzRegen_PriceGem").activeSelf()) << "a price shows its gem";
    EXPECT_EQ(s.fullCells("BenzRegen"), 6);
    s.menu.press("ButtonBenzRegen");
    EXPECT_EQ(s.menu.prefs->getFloat(keys::BezUpRegen), 7);
    EXPECT_EQ(s.fullCells("BenzRegen"), 7);
    EXPECT_EQ(s.price("BenzRegen"), "Full");
    EXPECT_FALSE(s.menu.object("BenzRegen_PriceGem").activeSelf()) << "a full track's word stands without a gem";
    // Magnite uses the same price table but is still at level 0, so its gem must stay when the gem
    // of BenzRegen goes.
    EXPECT_TRUE(s.menu.object("Magnite_PriceGem").activeSelf());
    EXPECT_FALSE(s.buyable("BenzRegen"));
    EXPECT_FALSE(s.menu.press("ButtonBenzRegen")) << "a full track cannot be bought again";
    // Still 1500 - 1000: the refused second press took nothing.
    EXPECT_EQ(s.menu.inv().Gem, 500);
}

TEST(ShopHelperTest, LivesCost2000Then5000ThenStopAtThree) {
    // The sum of both prices, 2000 + 5000, so the purse is empty exactly when the third life is
    // bought.
    Shop s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 7000); });
    EXPECT_EQ(s.price("Life"), "2000");
    s.menu.press("ButtonLife");
    EXPECT_EQ(s.menu.prefs->getFloat(keys::Life), 2);
    EXPECT_EQ(s.price("Life"), "5000");
    s.menu.press("ButtonLife");
    EXPECT_EQ(s.menu.prefs->getFloat(keys::Life), 3);
    EXPECT_EQ(s.price("Life"), "Full");
    EXPECT_FALSE(s.buyable("Life"));
    EXPECT_EQ(s.fullCells("Life"), 3);
    EXPECT_EQ(s.menu.inv().Gem, 0);
}

TEST(ShopHelperTest, TooFewGemsChangeNothing) {
    // One gem below 400, the lowest first price of the five tracks, so each of the presses below
    // must be refused.
    Shop s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 399); });
    for (const char* track : {"BenzRegen", "Magnite", "Score", "Rocket", "Life"}) s.menu.press(std::string("Button") + track);
    EXPECT_EQ(s.menu.inv().Gem, 399);
    EXPECT_EQ(s.menu.prefs->getFloat(keys::Gem), 399);
    // A missing key is a stronger check than an unchanged value: a refused buy must not even write
    // the old level back.
    for (auto key : {keys::BezUpRegen, keys::MagniteUp, keys::ScoreUp, keys::RocketUp, keys::Life})
        EXPECT_FALSE(s.menu.prefs->hasKey(key)) << key;
    EXPECT_EQ(s.price("BenzRegen"), "400");
    EXPECT_EQ(s.fullCells("BenzRegen"), 0);
}

TEST(ShopHelperTest, LevelsBoughtReachTheNextRun) {
    Shop s([](store::PrefsStore& p) { p.setFloat(keys::Gem, 400); });
    s.menu.press("ButtonMagnite");
    s.menu.press("UpgradesPanel_Close");
    EXPECT_FALSE(s.menu.shown("UpgradesPanel"));
    s.menu.press("LoadingGamePanelProv");
    s.menu.seconds(0.5f);
    // Stops the test if the run was not reached, since the inventory would then be read in the
    // menu and prove nothing about the run.
    ASSERT_EQ(s.menu.sceneIndex(), scenes::kRunScene);
    EXPECT_EQ(s.menu.inv().MagniteUp, 1) << "the inventory holder carries the level into the run";
}
