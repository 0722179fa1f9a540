// Pause, resume, the cut-scene freeze and the countdown.
#include <gtest/gtest.h>

#include "run/pause_script.hpp"
#include "run_fixture.hpp"

using testing_support::returningPlayer;
using testing_support::RunFixture;

TEST(PauseTest, PauseHoldsDistanceRunTimeAndPieces) {
    RunFixture run(returningPlayer);
    run.autopilot = true;
    run.startRun();
    run.seconds(1);
    GameHelper& g = run.game();
    const float distance = g.DistanceValue, time = g.TimeInGame;
    ASSERT_TRUE(run.press("PauseButton"));
    EXPECT_TRUE(run.shown("PausePanel"));
    EXPECT_EQ(run.inv().PauseCounter, 1);
    EXPECT_FALSE(g.StartAnimBG);
    run.seconds(5);
    EXPECT_EQ(g.DistanceValue, distance);
    EXPECT_EQ(g.TimeInGame, time);
    ASSERT_TRUE(run.press("ResumeGame"));
    EXPECT_FALSE(run.shown("PausePanel"));
    EXPECT_EQ(run.inv().PauseCounter, 0);
    EXPECT_TRUE(g.StartAnimBG);
    EXPECT_FALSE(g.gameOver) << "no countdown after a resume";
    run.seconds(1);
    EXPECT_GT(g.TimeInGame, time + 0.9f);
}

TEST(PauseTest, PauseDuringTheCountdownHoldsTheNumber) {
    RunFixture run(returningPlayer);
    run.press("StartGame");
    run.seconds(1.5f);
    const std::string shown = run.object("CountdownText").get<eng::Text>()->text;
    EXPECT_EQ(shown, "2");
    run.scene().find<PauseScript>()->PauseGame();
    run.seconds(10);
    EXPECT_EQ(run.object("CountdownText").get<eng::Text>()->text, "2");
    EXPECT_TRUE(run.game().gameOver);
    run.scene().find<PauseScript>()->ResumeGame();
    run.seconds(1.6f);
    EXPECT_FALSE(run.game().gameOver) << "the count goes on where it stopped";
}

// The overlay is what a player sees over a countdown: the big digit would sit over its title and
// button. It is not drawn while paused, however the pause came, and is back on the resume.
TEST(PauseTest, TheCountdownDigitIsNotDrawnUnderThePauseOverlay) {
    auto drawn = [](RunFixture& run, std::string_view name) {
        for (const eng::Widget* w : eng::UiInput::drawOrder(run.scene()))
            if (w->gameObject().name() == name && w->isActiveAndEnabled()) return true;
        return false;
    };
    const struct {
        const char* how;
        void (*pause)(RunFixture&);
    } cases[] = {
        {"the pause button", [](RunFixture& run) { ASSERT_TRUE(run.press("PauseButton")); }},
        {"a lost focus", [](RunFixture& run) { run.scene().find<PauseScript>()->OnFocusLost(); }},
    };
    for (const auto& c : cases) {
        RunFixture run(returningPlayer);
        run.press("StartGame");
        run.seconds(0.5f);
        ASSERT_TRUE(drawn(run, "CountdownText")) << c.how;
        c.pause(run);
        ASSERT_TRUE(run.shown("PausePanel")) << c.how;
        EXPECT_FALSE(drawn(run, "CountdownText")) << c.how;
        run.seconds(2);
        EXPECT_FALSE(drawn(run, "CountdownText")) << c.how << ": still hidden a while later";
        ASSERT_TRUE(run.press("ResumeGame")) << c.how;
        EXPECT_TRUE(drawn(run, "CountdownText")) << c.how;
        EXPECT_EQ(run.object("CountdownText").get<eng::Text>()->text, "3") << c.how << ": the count went on from where it held";
        run.seconds(3);
        EXPECT_FALSE(run.game().gameOver) << c.how << ": the run went live";
        c.pause(run);
        ASSERT_TRUE(run.press("ResumeGame")) << c.how;
        run.game().OnPlayerDied();
        run.press("ContinueButton");
        EXPECT_TRUE(drawn(run, "CountdownText")) << c.how << ": the next countdown shows its digit";
    }
}

TEST(PauseTest, CountdownShowsThreeTwoOneAndStartsOverOnAContinue) {
    RunFixture run(returningPlayer);
    run.press("StartGame");
    std::vector<std::string> seen;
    for (int f = 0; f < 200; ++f) {
        const std::string t = run.object("CountdownText").get<eng::Text>()->text;
        if (seen.empty() || seen.back() != t) seen.push_back(t);
        if (!run.game().gameOver) break;
        run.frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
    run.game().OnPlayerDied();
    run.press("ContinueButton");
    EXPECT_EQ(run.object("CountdownText").get<eng::Text>()->text, "3");
}

TEST(PauseTest, FreezeStopsTheRunWithoutTheOverlay) {
    RunFixture run(returningPlayer);
    run.startRun();
    auto& pause = *run.scene().find<PauseScript>();
    pause.FreezeGame();
    EXPECT_EQ(run.engine.time().timeScale(), 0);
    EXPECT_FALSE(run.shown("PausePanel"));
    pause.ReFreezeGame();
    EXPECT_EQ(run.engine.time().timeScale(), 1);
    EXPECT_EQ(run.inv().PauseCounter, 0);
}

TEST(PauseTest, LosingFocusPausesOnlyALiveRun) {
    RunFixture run(returningPlayer);
    auto& pause = *run.scene().find<PauseScript>();
    pause.OnFocusLost();
    EXPECT_FALSE(run.shown("PausePanel")) << "nothing to pause on the start page";
    run.startRun();
    pause.OnFocusLost();
    EXPECT_TRUE(run.shown("PausePanel"));
}
