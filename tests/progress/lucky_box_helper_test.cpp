// The lucky chest: 2000 gems, then a three-minute countdown on the wall clock that survives a
// relaunch, a clock set back, and a damaged saved time.
#include <gtest/gtest.h>

#include <string>

#include "menus/menu_fixture.hpp"
#include "platform/services/clock.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/lucky_box_helper.hpp"

using testing_support::MenuFixture;

namespace {

// Moves a fake wall clock by hand and reads how the chest page answers. Opening the chest pays the
// gems, sets a flag and stores the current tick as text; from then on the wait is worked out from
// the difference between the clock and that tick. A test can therefore reach any moment of the
// countdown, or a relaunch in the middle of it, by setting the clock and letting a frame pass.
// Damaged times are planted in the store before the menu is built, because they are read when it
// starts.
constexpr std::uint64_t kSecond = services::kTicksPerSecond;

struct Chest {
    explicit Chest(const std::function<void(store::PrefsStore&)>& before = {})
        : menu([&](store::PrefsStore& p) {
              testing_support::pastTutorialAndLanguage(p);
              if (before) before(p);
          }) {
        menu.press("BoxPanelProv");
    }
    std::uint64_t& clock() { return menu.fake.clock.ticks; }
    std::string timer() { return menu.textOf("TimerChestText"); }
    // The chest button's visibility is the answer, but each call also checks that the hub's mark
    // and the button's enabled state agree with it.
    bool ready() {
        const bool shown = menu.shown("ChestButton");
        EXPECT_EQ(menu.shown("ExPanel"), shown) << "the hub's mark follows the chest";
        EXPECT_EQ(menu.object("ChestButton").get<eng::Button>()->interactable, shown);
        return shown;
    }
    // Sets the wall clock to `seconds` after the opening and lets a frame pass.
    void at(std::uint64_t openedAt, double seconds) {
        // Only the offset is worked out as a double. A full tick count such as 638000000000000000
        // is beyond 2^53, where a double no longer holds every whole number, so the base is added
        // as an integer.
        clock() = openedAt + static_cast<std::uint64_t>(seconds * static_cast<double>(kSecond));
        menu.frames(1);
    }
    MenuFixture menu;
};

}  // namespace

TEST(LuckyBoxHelperTest, AFirstLaunchFindsTheChestReady) {
    Chest c;
    EXPECT_TRUE(c.ready());
    EXPECT_EQ(c.timer(), "Menu.Open");
    EXPECT_EQ(c.menu.textOf("GemValueText1"), "2000");
    EXPECT_FALSE(c.menu.shown("NagradaPanel"));
}

TEST(LuckyBoxHelperTest, OpeningPays2000AndStoresTheTime) {
    Chest c([](store::PrefsStore& p) { p.setFloat(keys::Gem, 15); });
    // The saved text is compared with this tick digit for digit, so it is read before the press
    // that stores it.
    const std::uint64_t openedAt = c.clock();
    EXPECT_TRUE(c.menu.press("ChestButton"));
    const auto& p = *c.menu.prefs;
    EXPECT_EQ(c.menu.inv().Gem, 2015);
    EXPECT_EQ(p.getFloat(keys::Gem), 2015);
    EXPECT_TRUE(c.menu.shown("NagradaPanel"));
    EXPECT_EQ(c.menu.textOf("NagradaChestText"), " +2000");
    EXPECT_EQ(c.menu.find<AchivHelper>().AchivChest, 1);
    EXPECT_EQ(p.getFloat(keys::AchivChest), 1);
    EXPECT_EQ(p.getInt(keys::IsChest), 1);
    EXPECT_EQ(p.getString(keys::ProfitChest), std::to_string(openedAt));
    EXPECT_FALSE(c.ready());
    EXPECT_FALSE(c.menu.press("ChestButton")) << "a waiting chest cannot be opened";
    EXPECT_EQ(c.menu.inv().Gem, 2015);

    // Closing the reward closes the chest page too.
    EXPECT_TRUE(c.menu.press("NagradaPanel_False"));
    EXPECT_FALSE(c.menu.shown("NagradaPanel"));
    EXPECT_FALSE(c.menu.shown("BoxPanel"));
}

TEST(LuckyBoxHelperTest, TheCountdownReadsMinutesAndSeconds) {
    Chest c;
    const std::uint64_t openedAt = c.clock();
    c.menu.press("ChestButton");
    struct Row {
        double secondsSinceOpening;
        const char* shown;
        bool ready;
    };
    // The label drops fractions instead of rounding: after 60.3 seconds the 119.7 left are one
    // whole minute and 59.7 seconds, shown as 01:59. That is why 00:00 can show while the chest
    // still waits.
    const Row rows[] = {
        {1.0 / 60, "02:59", false},  // as soon as a millisecond has passed
        {60.3, "01:59", false},      // 119.7 s left
        {120.3, "00:59", false},     // 59.7 s left
        {179.6, "00:00", false},     // 0.4 s left
        {180.0, "00:00", false},     // exactly none left: not yet below zero
        {180.001, "Menu.Open", true},
        {3600, "Menu.Open", true},
    };
    // All rows run on one menu in rising order, so state carries over; the 3600 row looks at a
    // chest that has already become ready.
    for (const Row& r : rows) {
        c.at(openedAt, r.secondsSinceOpening);
        EXPECT_EQ(c.timer(), r.shown) << r.secondsSinceOpening << " s after opening";
        EXPECT_EQ(c.ready(), r.ready) << r.secondsSinceOpening << " s after opening";
    }
    EXPECT_EQ(c.menu.prefs->getInt(keys::IsChest), 1) << "ready again although the stored flag is still 1";
    // Only the copy in memory goes back to 0. The stored flag alone therefore does not tell
    // whether the chest is still waiting; the saved time decides.
    EXPECT_EQ(c.menu.find<LuckyBoxHelper>().IsChest, 0);
}

TEST(LuckyBoxHelperTest, TheCountdownCarriesOnAcrossALaunch) {
    Chest c;
    const std::uint64_t openedAt = c.clock();
    c.menu.press("ChestButton");
    // Exactly 60 of the 180 seconds pass while the menu is down, so the new one must start at
    // 02:00 and not at a full three minutes.
    c.clock() = openedAt + 60 * kSecond;
    c.menu.relaunch();
    c.menu.press("BoxPanelProv");
    EXPECT_EQ(c.timer(), "02:00");
    EXPECT_FALSE(c.ready());
    c.at(openedAt, 181);
    EXPECT_TRUE(c.ready());
    EXPECT_TRUE(c.menu.press("ChestButton"));
    // The second opening happens in the relaunched menu, so a count of 2 also needs the first one
    // to have been saved and loaded.
    EXPECT_EQ(c.menu.find<AchivHelper>().AchivChest, 2);
}

TEST(LuckyBoxHelperTest, AClockSetBackMakesTheChestReady) {
    Chest c;
    const std::uint64_t openedAt = c.clock();
    c.menu.press("ChestButton");
    c.at(openedAt - 10 * kSecond, 0);  // the unsigned difference wraps around to a huge wait passed
    EXPECT_TRUE(c.ready());
    EXPECT_EQ(c.timer(), "Menu.Open");
}

TEST(LuckyBoxHelperTest, ASavedTimeThatIsNotANumberCountsAsNeverOpened) {
    // The game only stores numbers here; anything else is taken as 0, so the chest is ready and
    // the player loses nothing.
    for (const char* stored : {"soon", "", "-5", "12x", " 42", "99999999999999999999999"}) {
        Chest c([&](store::PrefsStore& p) {
            // The flag says the chest was opened, so readiness here can come only from the time: a
            // start of 0 lies far more than three minutes back.
            p.setInt(keys::IsChest, 1);
            p.setString(keys::ProfitChest, stored);
        });
        EXPECT_TRUE(c.ready()) << '"' << stored << '"';
        EXPECT_EQ(c.timer(), "Menu.Open") << '"' << stored << '"';
        EXPECT_EQ(c.menu.prefs->getString(keys::ProfitChest), stored) << "the saved text is left as it was";
    }
}

TEST(LuckyBoxHelperTest, SavedTicksAreReadAsUnsignedDecimals) {
    EXPECT_EQ(LuckyBoxHelper::parseTicks("0"), 0u);
    EXPECT_EQ(LuckyBoxHelper::parseTicks("638000000000000000"), 638000000000000000u);
    // This is 2^64 - 1, the largest value that fits. One more, in the list below, must be rejected
    // and not wrap around to 0.
    EXPECT_EQ(LuckyBoxHelper::parseTicks("18446744073709551615"), 18446744073709551615u);
    // The whole text has to be digits: a sign, a fraction, an exponent, a hex prefix or a trailing
    // space gives no value, not the part that could be read.
    for (const char* bad : {"", "-1", "+1", "1.5", "1e9", "0x10", "18446744073709551616", "7 "})
        EXPECT_EQ(LuckyBoxHelper::parseTicks(bad), std::nullopt) << '"' << bad << '"';
}
