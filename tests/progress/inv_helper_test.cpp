// The inventory holder: its load, its single-instance rule across scene loads, sign-in, reminders.
#include <gtest/gtest.h>

#include "run/run_fixture.hpp"

using testing_support::returningPlayer;
using testing_support::RunFixture;

// Runs the inventory holder inside a whole run and compares its fields in memory with the
// preference store and with what the fake services recorded. Stored values and service answers are
// set before the run begins, because the holder loads, signs in and schedules its reminders at
// start. Other tests change a field in memory only and then load a scene or let game time pass,
// which shows what carries the value on.
TEST(InvHelperTest, LoadsPresentKeysAndKeepsLaidOutValuesForAbsentOnes) {
    RunFixture fresh;
    EXPECT_EQ(fresh.inv().Gem, fresh.fake.config.run.gem);
    EXPECT_EQ(fresh.inv().Life, fresh.fake.config.run.life);
    EXPECT_EQ(fresh.inv().BezUpRegen, 0);
    EXPECT_EQ(fresh.inv().RocketUpMax, 7);
    RunFixture back([](store::PrefsStore& p) {
        p.setFloat(keys::Gem, 1234);
        p.setFloat(keys::Life, 2);
        p.setFloat(keys::MagniteUp, 4);
        p.setFloat(keys::FirstBonus, 1);
    });
    EXPECT_EQ(back.inv().Gem, 1234);
    EXPECT_EQ(back.inv().Life, 2);
    EXPECT_EQ(back.inv().MagniteUp, 4);
    EXPECT_EQ(back.inv().FirstBonus, 1);
}

TEST(InvHelperTest, ASecondHolderRemovesItselfAndTheBalanceSurvives) {
    RunFixture run(returningPlayer);
    run.inv().Gem = 777;  // changed in memory only
    run.engine.scenes().load(2);
    run.frames(2);
    const auto holders = run.scene().findAll<InvHelper>();
    ASSERT_EQ(holders.size(), 1u);
    // The 777 was not written to the store by this test, so a holder that loaded afresh could not
    // have it.
    EXPECT_EQ(holders[0]->Gem, 777);
    EXPECT_EQ(run.scene().findAllWithTag("InvHelper").size(), 1u);
    EXPECT_EQ(run.fake.notifications.scheduled.size(), 3u) << "the surviving holder does not start again";
}

TEST(InvHelperTest, SignInAtStartAndReminders) {
    RunFixture run(returningPlayer);
    EXPECT_EQ(run.fake.gameServices.signInRequests, 1);
    EXPECT_EQ(run.inv().authCode, "auth-code");
    ASSERT_EQ(run.fake.notifications.scheduled.size(), 3u);
    // Each delay is expected in seconds, so 24 hours must arrive as 86400, and the reminders must
    // be scheduled in this order.
    const double hours[] = {24, 75, 145};
    for (int i = 0; i < 3; ++i) {
        const auto& n = run.fake.notifications.scheduled[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(n.delaySeconds, hours[i] * 3600);
        EXPECT_EQ(n.title, "Let's Go!");
        EXPECT_EQ(n.text, "Take it boy!");
        EXPECT_EQ(n.tint, (eng::Color{0, 0.6f, 1, 1}));
    }
}

TEST(InvHelperTest, RefusedSignInLeavesNoCodeAndAlreadySignedInSendsNoRequest) {
    struct Row { bool refuse; bool signedIn; int requests; const char* code; };
    // An already signed-in player also ends with an empty code, since a code comes only from a
    // request that is answered.
    for (Row r : {Row{true, false, 1, ""}, {false, true, 0, ""}, {false, false, 1, "auth-code"}}) {
        RunFixture run(std::function<void(testing_support::FakeContext&)>([&](testing_support::FakeContext& f) {
            returningPlayer(*f.prefs);
            f.gameServices.refuse = r.refuse;
            f.gameServices.signedIn = r.signedIn;
        }));
        EXPECT_EQ(run.fake.gameServices.signInRequests, r.requests) << "refuse " << r.refuse << " signed in " << r.signedIn;
        EXPECT_EQ(run.inv().authCode, r.code);
    }
}

TEST(InvHelperTest, GemSaveLoopWritesEveryTwentyFiveSecondsOfGameTime) {
    RunFixture run(returningPlayer);
    run.inv().SaveInvHelper();
    // The balance changes after the loop is started, so 55 can reach the store only through the
    // first timed save, between 24.5 and 25.5 seconds.
    run.inv().Gem = 55;
    run.seconds(24.5f);
    EXPECT_FALSE(run.fake.prefs->hasKey(keys::Gem));
    run.seconds(1);
    EXPECT_EQ(run.fake.prefs->getFloat(keys::Gem), 55);
    run.inv().Gem = 60;
    run.engine.time().setTimeScale(0);
    // Thirty seconds is longer than a full wait, so a loop running on real time would have stored
    // 60 by now.
    run.seconds(30);
    EXPECT_EQ(run.fake.prefs->getFloat(keys::Gem), 55) << "the wait stands still while frozen";
    run.engine.time().setTimeScale(1);
    run.seconds(25);
    EXPECT_EQ(run.fake.prefs->getFloat(keys::Gem), 60);
}

TEST(InvHelperTest, TheGemBalanceShowsZeroAndWholeGemsAndLeavesANegativeOneAlone) {
    const struct {
        float gem;
        const char* shown;
    } rows[] = {{0, "0"}, {1, "1"}, {2000, "2000"}, {12.5f, "13"}, {-5, "was"}};
    for (const auto& r : rows) {
        eng::Text text;
        // The marker text tells a label left alone from one that was written: the row of -5 must
        // keep it, while 0 must replace it. The row of 12.5 fixes that a half rounds up to 13.
        text.text = "was";
        showGemBalance(text, r.gem);
        EXPECT_EQ(text.text, r.shown) << r.gem << " gems";
    }
}
