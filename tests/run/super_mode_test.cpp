// The super mode in the real run scene: the gauge, the cut-scene's freeze, the first frame of the
// phase, its end inside and outside the bonus level, and the pause in each of them.
#include <gtest/gtest.h>

#include "run/pause_script.hpp"
#include "run_fixture.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"

namespace {

using testing_support::returningPlayer;
using testing_support::RunFixture;

// A live run whose craft neither falls nor touches anything, so a test can wait as long as it
// likes; it still takes thrust and burns fuel.
struct SuperRun {
    RunFixture run{returningPlayer};
    GameHelper& g;
    SuperRun() : g(run.game()) {
        run.startRun();
        run.tap().rigidBody->setSimulated(false);
    }
    MusicHelper& music() { return *run.scene().find<MusicHelper>(); }
    Parallaxer& par() { return *run.scene().find<Parallaxer>(); }
    PauseScript& pause() { return *run.scene().find<PauseScript>(); }
    float scale() { return run.engine.time().timeScale(); }
    std::string gaugeText() { return g.SuperCDText->text; }

    // The gauge fills on the next frame; the cut-scene starts in that same frame.
    void fill() {
        g.SuperCDTime = g.SuperCDConst - 0.01f;
        run.frames(1);
    }
    // Frames until the cut-scene has ended by itself (it plays on unscaled time).
    void waitOutCutScene() {
        for (int f = 0; f < 600 && g.SuperKeltBool; ++f) run.frames(1);
    }
    // Frames until the active phase has had its first frame.
    void reachPhase() {
        fill();
        waitOutCutScene();
        for (int f = 0; f < 10 && g.IsActiveBool2; ++f) run.frames(1);
    }
};

TEST(SuperMode, TheGaugeChargesWithRunTimeAndHoldsInTheBonusLevel) {
    SuperRun s;
    const float start = s.g.SuperCDTime;
    s.run.seconds(2);
    EXPECT_NEAR(s.g.SuperCDTime - start, 2 * s.g.SuperCDValue, 0.05f);
    EXPECT_EQ(s.gaugeText(), "5%");
    EXPECT_NEAR(s.g.SuperCDImg->fillAmount, s.g.SuperCDTime / s.g.SuperCDConst, 0.001f);

    s.music().Music_Bonus_True();
    const float held = s.g.SuperCDTime;
    s.run.seconds(10);
    EXPECT_EQ(s.g.SuperCDTime, held) << "no charge in the bonus level";
    EXPECT_EQ(s.gaugeText(), "5%");

    s.music().Music_Bonus_False();
    s.run.seconds(1);
    EXPECT_GT(s.g.SuperCDTime, held) << "it charges again after the bonus level, from where it was";
}

// The frame that fills the gauge adds a frame's gain past the top; what the player sees stops at
// full, whatever gain the layout gives the gauge, through the cut-scene that follows.
TEST(SuperMode, TheGaugeNeverReadsPastFull) {
    for (const float gain : {2.5f, 400.0f, 1e6f}) {
        SCOPED_TRACE(gain);
        SuperRun s;
        s.g.SuperCDValue = gain;
        s.g.SuperCDTime = s.g.SuperCDConst - 0.01f;
        s.g.SuperCDImg->fillAmount = s.g.SuperCDTime / s.g.SuperCDConst;
        s.run.frames(1);
        ASSERT_TRUE(s.g.SuperBool);
        s.run.seconds(1);
        EXPECT_EQ(s.gaugeText(), "100%");
        EXPECT_LE(s.g.SuperCDImg->fillAmount, 1.0f);
    }
}

TEST(SuperMode, TheCutSceneStartsOnTheFillingFrameAndHoldsTheRunUntilItEnds) {
    SuperRun s;
    s.fill();
    EXPECT_TRUE(s.g.SuperBool);
    EXPECT_TRUE(s.run.shown("KeltObj"));
    EXPECT_FALSE(s.g.IsActiveBool);
    EXPECT_TRUE(s.pause().Frozen());
    EXPECT_FALSE(s.run.shown("PausePanel")) << "the freeze shows no overlay";
    const float runTime = s.g.TimeInGame, distance = s.g.DistanceValue;
    s.run.seconds(1.5f);
    EXPECT_EQ(s.scale(), 0);
    EXPECT_EQ(s.g.TimeInGame, runTime);
    EXPECT_EQ(s.g.DistanceValue, distance);
    EXPECT_EQ(s.run.inv().PauseCounter, 1);
    EXPECT_TRUE(s.g.SuperKeltBool) << "the run waits for the cut-scene";

    s.waitOutCutScene();
    EXPECT_FALSE(s.run.shown("KeltObj"));
    EXPECT_EQ(s.scale(), 1);
    EXPECT_EQ(s.run.inv().PauseCounter, 0);
    EXPECT_TRUE(s.g.StartAnimBG);
}

TEST(SuperMode, TheFirstFrameOfThePhaseClearsTheWayAndSetsTheCraftBack) {
    SuperRun s;
    s.par().TimerMob = s.par().TimeMob;
    s.run.frames(2);
    ASSERT_FALSE(s.run.scene().findAllWithTag("Mob").empty());
    s.run.object("Player").setPosition({-3, 2, 0});
    s.reachPhase();
    ASSERT_FALSE(s.g.IsActiveBool2);
    s.run.frames(1);  // removals take effect at the end of the frame
    EXPECT_TRUE(s.run.scene().findAllWithTag("Mob").empty());
    EXPECT_FALSE(s.run.shown("Alert_Obj"));
    EXPECT_FALSE(s.par().Shifter) << "the columns stop";
    EXPECT_EQ(s.g.KeltSpeed, 30);
    EXPECT_EQ(s.g.GameSpeed, 2.0f);
    for (const char* effect : {"SuperEffectObj", "RedEffectObj", "AnimeLineObj", "GreenBenzObj"})
        EXPECT_TRUE(s.run.shown(effect)) << effect;
    EXPECT_EQ(s.run.object("Player").position().y, s.run.tap().startPos.y) << "the craft jumps back";

    eng::UiInput::actionDown(s.run.scene(), "thrust");
    s.run.seconds(1);
    eng::UiInput::actionUp(s.run.scene(), "thrust");
    EXPECT_EQ(s.run.tap().Benzine, 100) << "the super phase burns no fuel";
}

TEST(SuperMode, APhaseEndingInsideTheBonusLevelLeavesTheColumnsStopped) {
    struct Row {
        bool bonus;
        bool columns;
    };
    for (Row r : {Row{false, true}, Row{true, false}}) {
        SuperRun s;
        s.reachPhase();
        if (r.bonus) s.music().Music_Bonus_True();
        s.g.SuperAciveTime = 0.01f;
        s.run.frames(1);
        EXPECT_FALSE(s.g.SuperBool) << "bonus " << r.bonus;
        EXPECT_EQ(s.par().Shifter, r.columns) << "bonus " << r.bonus;
        EXPECT_EQ(s.g.KeltSpeed, 1);
        EXPECT_FALSE(s.run.shown("GreenBenzObj"));
        EXPECT_EQ(s.g.SuperCDImg->fillAmount, 0);
        EXPECT_EQ(s.gaugeText(), "0%") << "the text empties with the bar";
    }
}

TEST(SuperMode, APauseHoldsEachPartOfTheSuperMode) {
    // Charging: the gauge holds.
    {
        SuperRun s;
        s.run.seconds(1);
        s.pause().PauseGame();
        const float gauge = s.g.SuperCDTime;
        s.run.seconds(3);
        EXPECT_EQ(s.g.SuperCDTime, gauge);
        s.pause().ResumeGame();
        s.run.seconds(0.5f);
        EXPECT_GT(s.g.SuperCDTime, gauge);
    }
    // The cut-scene waits under the pause as the run does; it plays out after the resume, and
    // only then does the phase begin.
    {
        SuperRun s;
        s.fill();
        s.pause().PauseGame();
        s.run.seconds(4);
        EXPECT_EQ(s.scale(), 0);
        EXPECT_TRUE(s.g.SuperKeltBool) << "the cut-scene has not ended under the overlay";
        EXPECT_TRUE(s.g.IsActiveBool2) << "no phase under the overlay";
        EXPECT_EQ(s.g.SuperAciveTime, s.g.SuperAciveTimeCount);
        s.pause().ResumeGame();
        EXPECT_TRUE(s.run.shown("KeltObj"));
        s.waitOutCutScene();
        s.run.frames(2);
        EXPECT_FALSE(s.g.IsActiveBool2);
        EXPECT_EQ(s.scale(), 1);
    }
    // The phase's time holds.
    {
        SuperRun s;
        s.reachPhase();
        s.pause().PauseGame();
        const float left = s.g.SuperAciveTime;
        s.run.seconds(20);
        EXPECT_EQ(s.g.SuperAciveTime, left);
        EXPECT_TRUE(s.g.SuperBool);
        s.pause().ResumeGame();
        s.run.seconds(1);
        EXPECT_LT(s.g.SuperAciveTime, left);
    }
}

}  // namespace
