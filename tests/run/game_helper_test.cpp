// The run controller's rules: speed ladder, distance texts, death, continue, restart, tutorial.
#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "run_fixture.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"

using testing_support::returningPlayer;
using testing_support::RunFixture;

// Drives the run controller through scenes built by RunFixture and checks its fields, what is
// shown on screen and what the fake store, services, analytics and browser received. A test moves
// its scene with frames, seconds and button presses, or sets GameHelper's fields and calls its
// methods directly to reach a rare state at once. A callback given to the fixture fills the store
// for players with some history. State carries over within a fixture, so the order of steps and
// table rows matters wherever one fixture serves several of them.
TEST(GameHelperTest, SpeedLadderFollowsRunTimeAtItsBoundaries) {
    RunFixture run(returningPlayer);
    run.startRun();
    GameHelper& g = run.game();
    struct Row { float seconds; bool super; float speed; };
    // The rows sit on both sides of the steps, and a step belongs to the faster side: 14.99 s
    // still gives 1.2 and 15 s gives 1.3. The super rows give 2.0 both early and late, so the run
    // time plays no part there.
    for (Row r : {Row{0, false, 1.2f}, {14.99f, false, 1.2f}, {15, false, 1.3f}, {29.99f, false, 1.3f}, {30, false, 1.4f},
                  {45, false, 1.5f}, {79.99f, false, 1.5f}, {80, false, 1.7f}, {119.99f, false, 1.7f}, {120, false, 1.8f},
                  {900, false, 1.8f}, {3, true, 2.0f}, {200, true, 2.0f}}) {
        g.TimeInGame = r.seconds;
        g.SuperBool = r.super;
        // Called directly, with no frame in between, so TimeInGame is still exactly the row's
        // value when the speed is chosen.
        g.SpeedGame_Controller();
        EXPECT_FLOAT_EQ(g.GameSpeed, r.speed) << "at " << r.seconds << " s, super " << r.super;
    }
}

TEST(GameHelperTest, DistanceTextDropsTrailingZerosAndKeepsTwoDecimals) {
    RunFixture run(returningPlayer);
    run.startRun();
    GameHelper& g = run.game();
    g.TimeInGame = 1;  // keep the super gauge far from full
    struct Row { float distance; const char* shown; };
    // Rounding and trimming both show here: 0.537 becomes 0.54, 100.1 does not become 100.10, and
    // 1 loses its decimal point as well.
    for (Row r : {Row{0, "0"}, {0.5f, "0.5"}, {0.537f, "0.54"}, {1, "1"}, {12.345f, "12.35"}, {100.1f, "100.1"}}) {
        // A frame adds DistanceKF × frame time; start from just below the value.
        g.DistanceValue = r.distance - g.DistanceKF * RunFixture::kFrame;
        run.frames(1);
        EXPECT_EQ(g.DistanceText->text, r.shown) << "distance " << r.distance;
    }
}

TEST(GameHelperTest, DistanceAndRunTimeAdvanceOnlyWhileLive) {
    RunFixture run(returningPlayer);
    run.autopilot = true;
    run.seconds(2);
    EXPECT_EQ(run.game().DistanceValue, 0) << "start page";
    run.press("StartGame");
    // Stops just short of the three-second countdown. The next 1.1 s bring the total to 4.0, which
    // leaves about one second of live run.
    run.seconds(2.9f);
    EXPECT_EQ(run.game().TimeInGame, 0) << "countdown";
    run.seconds(1.1f);
    EXPECT_NEAR(run.game().TimeInGame, 1.0f, 0.1f);
    EXPECT_NEAR(run.game().DistanceValue, 1.0f, 0.1f) << "one unit per second without the score upgrade";
}

TEST(GameHelperTest, ScoreUpgradeSetsDistancePerSecond) {
    struct Row { float level; float kf; };
    // Whole levels 1, 3 and 7 give the level plus one. Level 0, the fraction 2.5 and the values
    // outside the range, 8 and -1, give the plain factor of 1.
    for (Row r : {Row{0, 1}, {1, 2}, {3, 4}, {7, 8}, {2.5f, 1}, {8, 1}, {-1, 1}}) {
        RunFixture run([&](store::PrefsStore& p) {
            returningPlayer(p);
            p.setFloat(keys::ScoreUp, r.level);
        });
        // Read without starting a run, so the factor must already be set once the scene is open.
        EXPECT_FLOAT_EQ(run.game().DistanceKF, r.kf) << "score level " << r.level;
    }
}

TEST(GameHelperTest, DeathRecordsOnlyABeatenRecord) {
    struct Row { float stored; float run; float expected; bool written; };
    // The last row ties the record: 12.5 against 12.5 is not a new record, so nothing is written
    // or sent.
    for (Row r : {Row{0, 12.5f, 12.5f, true}, {20, 12.5f, 20, false}, {12.5f, 12.5f, 12.5f, false}}) {
        RunFixture run([&](store::PrefsStore& p) {
            returningPlayer(p);
            // A stored value of 0 leaves the key out, so the first row is a player with no record
            // yet.
            if (r.stored > 0) p.setFloat(keys::Distance, r.stored);
        });
        run.startRun();
        run.game().DistanceValue = r.run;
        run.game().OnPlayerDied();
        EXPECT_FLOAT_EQ(run.fake.prefs->getFloat(keys::Distance), r.expected);
        EXPECT_EQ(run.fake.prefs->hasKey(keys::AchivDist), r.written) << "record " << r.stored << " run " << r.run;
        EXPECT_EQ(run.fake.gameServices.scores.size(), r.written ? 1u : 0u) << "the leaderboard hears of new records only";
        if (r.written) {
            // The leaderboard takes whole numbers, so the distance goes out in hundredths: 12.5 is
            // sent as 1250.
            EXPECT_EQ(run.fake.gameServices.scores[0].second, static_cast<std::int64_t>(r.run * 100));
        }
    }
}

TEST(GameHelperTest, RateUsPromptOnEverySeventhDeathUntilRated) {
    RunFixture run(returningPlayer);
    run.autopilot = true;
    GameHelper& g = run.game();
    run.startRun();
    std::vector<int> prompted;
    // Twenty-one deaths cover three multiples of seven. The prompt is closed at 7, so it returns
    // at 14; it is rated there, so 21 must pass without one.
    for (int death = 1; death <= 21; ++death) {
        g.OnPlayerDied();
        if (run.shown("LikePanel")) {
            prompted.push_back(death);
            if (death == 14) {
                run.press("GoogleLike");
            } else {
                // The prompt lies over the game-over page, so it has to go before the restart
                // button can be pressed.
                run.press("LikePanel_Close");
            }
        }
        run.press("RestartButton");
        run.startRun();
    }
    EXPECT_EQ(prompted, (std::vector<int>{7, 14})) << "rated at the 14th, so never again";
    EXPECT_EQ(run.fake.prefs->getFloat(keys::LikeProverka), 1);
    // The count goes on after the rating; only the prompt stops.
    EXPECT_EQ(run.fake.prefs->getFloat(keys::DeathValue), 21);
    ASSERT_EQ(run.fake.browser.opened.size(), 1u);
    EXPECT_EQ(run.fake.browser.opened[0], run.fake.config.urls.storePage);
}

TEST(GameHelperTest, EachDeathLogsExactlyOneRunLengthEvent) {
    struct Row { float seconds; const char* event; const char* line; };
    // Upper bounds belong to the shorter class: 15 s is still InGameTime0to15 and 15.01 s is the
    // next. The log line is named differently from the event, so 500 s logs "> 110" and only a
    // longer run logs "> 500".
    for (Row r : {Row{3, "InGameTime0to15", "<= 15"}, {15, "InGameTime0to15", "<= 15"}, {15.01f, "InGameTime15to50", "<= 50"},
                  {50, "InGameTime15to50", "<= 50"}, {110, "InGameTime50to110", "<= 110"},
                  {110.5f, "InGameTime110to500", "> 110"}, {500, "InGameTime110to500", "> 110"},
                  {500.5f, "InGameTime500plus", "> 500"}}) {
        // A new fixture for each row keeps the events of earlier deaths out of the comparison
        // below.
        RunFixture run(returningPlayer);
        run.startRun();
        std::vector<std::string> lines;
        eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
        run.game().TimeInGame = r.seconds;
        run.game().OnPlayerDied();
        // The sink holds a reference to lines, which ends with this pass of the loop, so it is
        // taken out first.
        eng::setLogSink({});
        // Comparing the whole list also catches a second event; the log line is only searched for,
        // as other lines may be logged too.
        EXPECT_EQ(run.fake.analytics.events, std::vector<std::string>{r.event}) << "at " << r.seconds;
        EXPECT_NE(std::find(lines.begin(), lines.end(), r.line), lines.end()) << "at " << r.seconds;
    }
}

TEST(GameHelperTest, ContinueKeepsTheRunAndRestartResetsIt) {
    RunFixture run([](store::PrefsStore& p) {
        returningPlayer(p);
        // Three stored lives tell the two paths apart: a continue gives 1, while a restart gives
        // back all 3.
        p.setFloat(keys::Life, 3);
    });
    GameHelper& g = run.game();
    run.startRun();
    run.seconds(2);
    g.OnPlayerDied();
    const float distance = g.DistanceValue, time = g.TimeInGame;
    // Nearly empty on purpose, so that the 100 expected after the continue can only come from a
    // refill.
    run.tap().Benzine = 10;
    run.press("ContinueButton");
    EXPECT_TRUE(run.shown("CountdownPage"));
    EXPECT_EQ(g.DistanceValue, distance);
    EXPECT_EQ(g.TimeInGame, time);
    EXPECT_EQ(run.inv().LifeInGame, 1) << "a continue always gives exactly one life";
    EXPECT_TRUE(run.shown("LifeImg1"));
    EXPECT_FALSE(run.shown("LifeImg2"));
    EXPECT_EQ(run.tap().Benzine, 100);
    EXPECT_EQ(g.ContinueCount, 1);
    EXPECT_EQ(g.SuperCDTime, 0);
    // Just past the three-second countdown, so the run is live with little time added.
    run.seconds(3.05f);
    EXPECT_FALSE(g.gameOver) << "live again after the countdown";

    g.OnPlayerDied();
    EXPECT_FALSE(run.shown("ContinueButton")) << "a run is continued once";
    run.press("RestartButton");
    EXPECT_TRUE(run.shown("StartPage"));
    EXPECT_TRUE(g.gameOver);
    EXPECT_EQ(g.DistanceValue, 0);
    EXPECT_EQ(g.TimeInGame, 0);
    EXPECT_EQ(g.ContinueCount, 0);
    EXPECT_EQ(run.inv().LifeInGame, 3);
    EXPECT_TRUE(run.shown("LifeImg3"));

    // The restart has put ContinueCount back to 0, so the button must return for this run and go
    // again after its one use.
    run.startRun();
    g.OnPlayerDied();
    EXPECT_TRUE(run.shown("ContinueButton")) << "each new run may be continued once, also after a continued one";
    run.press("ContinueButton");
    run.seconds(3.05f);
    g.OnPlayerDied();
    EXPECT_FALSE(run.shown("ContinueButton"));
}

TEST(GameHelperTest, ContinueInsideTheBonusLevelBringsItsExitPortalSoon) {
    RunFixture run(returningPlayer);
    run.startRun();
    // Set by hand in place of flying into the bonus level; the continue must leave the flag as it
    // is.
    run.scene().find<MusicHelper>()->Bonus_Level = true;
    run.game().OnPlayerDied();
    run.press("ContinueButton");
    EXPECT_EQ(run.scene().find<Parallaxer>()->TimerPortal, 48);
    EXPECT_TRUE(run.scene().find<MusicHelper>()->Bonus_Level);
}

TEST(GameHelperTest, LifeIconsFollowLivesLeft) {
    RunFixture run(returningPlayer);
    struct Row { float lives; bool a, b, c; };
    // The order matters for the last row: 5 lives change nothing, so its expected icons are those
    // the row with 0 left behind, all hidden.
    for (Row r : {Row{3, true, true, true}, {2, true, true, false}, {1, true, false, false}, {0, false, false, false},
                  {5, false, false, false} /* out of range: unchanged */}) {
        run.inv().LifeInGame = r.lives;
        run.game().LifeProverka();
        EXPECT_EQ(run.shown("LifeImg1"), r.a) << r.lives;
        EXPECT_EQ(run.shown("LifeImg2"), r.b) << r.lives;
        EXPECT_EQ(run.shown("LifeImg3"), r.c) << r.lives;
    }
}

TEST(GameHelperTest, FirstVisitTutorialStoresOnlyItsEnd) {
    RunFixture run;  // a fresh store
    EXPECT_TRUE(run.shown("Training_Panel")) << "the intro shows with no press";
    EXPECT_FALSE(run.shown("PauseButton")) << "no pause from the intro on";
    EXPECT_EQ(run.inv().TrainingCount, 1);
    // The steps 1 and 2 live in the inventory only. The key is first written at the death below,
    // with 3.
    EXPECT_FALSE(run.fake.prefs->hasKey(keys::TrainingCount));
    // Long enough for the intro to end by itself; the arrow's four seconds start with the
    // countdown that follows.
    run.seconds(5.2f);  // the intro ends by itself and starts the countdown
    EXPECT_FALSE(run.shown("Training_Panel"));
    EXPECT_TRUE(run.shown("CountdownPage"));
    EXPECT_TRUE(run.shown("Training_Arrow"));
    EXPECT_FALSE(run.shown("PauseButton")) << "no pause in the first run";
    EXPECT_EQ(run.inv().TrainingCount, 2);
    EXPECT_FALSE(run.fake.prefs->hasKey(keys::TrainingCount));
    run.seconds(4.1f);
    EXPECT_FALSE(run.shown("Training_Arrow")) << "the hint goes after 4 s";
    run.game().OnPlayerDied();
    EXPECT_EQ(run.fake.prefs->getFloat(keys::TrainingCount), 3);
    EXPECT_TRUE(run.shown("MenuButton"));
    EXPECT_FALSE(run.shown("RestartButton"));
    EXPECT_FALSE(run.shown("ContinueButton"));
}

TEST(GameHelperTest, ReturningPlayerSeesNoIntro) {
    // Only this key is set, which shows that the stored 3 is enough by itself to skip the
    // tutorial.
    RunFixture run([](store::PrefsStore& p) { p.setFloat(keys::TrainingCount, 3); });
    EXPECT_FALSE(run.shown("Training_Panel"));
    EXPECT_TRUE(run.shown("StartPage"));
    run.press("StartGame");
    EXPECT_FALSE(run.shown("Training_Arrow"));
    EXPECT_TRUE(run.shown("PauseButton"));
}

// Where the pause button does nothing it is greyed: on the start page, as the scene opens and
// after a restart, and on the game-over page; it is live through the countdown and the run.
TEST(GameHelperTest, ThePauseButtonIsLiveOnlyWhereItPauses) {
    RunFixture run(returningPlayer);
    auto live = [&run] { return run.object("PauseButton").get<eng::Button>()->interactable; };
    struct Row {
        const char* moment;
        std::function<void()> reach;
        bool live;
    };
    // Each row goes on from where the one before it stopped, so rows cannot be reordered or run
    // alone. One second of countdown and then 2.1 more make 3.1 s, just into the live run.
    const Row rows[] = {
        {"the start page", [] {}, false},
        {"the countdown", [&run] { run.press("StartGame"), run.seconds(1); }, true},
        {"the live run", [&run] { run.seconds(2.1f); }, true},
        {"the game-over page", [&run] { run.game().OnPlayerDied(); }, false},
        {"a continue's countdown", [&run] { run.press("ContinueButton"); }, true},
        {"the second game-over page", [&run] { run.seconds(3.1f), run.game().OnPlayerDied(); }, false},
        {"the start page after a restart", [&run] { run.press("RestartButton"); }, false},
    };
    for (const Row& r : rows) {
        r.reach();
        // The button stays in view at each of these moments; only its interactable flag changes.
        EXPECT_TRUE(run.shown("PauseButton")) << r.moment;
        EXPECT_EQ(live(), r.live) << r.moment;
    }
}

TEST(GameHelperTest, RecordPanelShowsTheStoredRecordAfterADeath) {
    RunFixture run([](store::PrefsStore& p) {
        returningPlayer(p);
        p.setFloat(keys::DeathValue, 2);
        p.setFloat(keys::Distance, 41.256f);
    });
    // The label carries its own trailing space, and the number follows it directly: 41.256 is
    // rounded to 41.26.
    run.fake.localization.texts["Game.Highscore"] = "Best: ";
    run.game().RecordPanel_Prov();
    EXPECT_TRUE(run.shown("RecordPanel"));
    EXPECT_EQ(run.game().DistanceRecord_Text->text, "Best: 41.26");
}
