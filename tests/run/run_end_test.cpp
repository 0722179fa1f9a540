// What a run leaves behind when it ends, and what the next one shows from its first frame: the
// background switching and its flashes, rockets in flight, the enemy warning, the HUD's numbers,
// and the record texts.
#include <gtest/gtest.h>

#include "platform/engine/format.hpp"
#include "run/pause_script.hpp"
#include "run_fixture.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"
#include "world/rocket_aim.hpp"

namespace {

using testing_support::returningPlayer;
using testing_support::RunFixture;

// Goes by each background's own active flag, whatever its parents do. The count is 0 while a flash
// or the bonus background stands in for them, and 1 in normal play.
int normalBackgroundsShown(RunFixture& run) {
    int n = 0;
    for (const auto& bg : run.game().BG) n += bg->activeSelf() ? 1 : 0;
    return n;
}

// A live run whose craft neither falls nor touches anything.
void startSafeRun(RunFixture& run) {
    run.startRun();
    // With its body out of the simulation the craft gets no gravity and no contacts, so the tests
    // can wait several seconds without steering and die only when they call OnPlayerDied
    // themselves.
    run.tap().rigidBody->setSimulated(false);
}

TEST(BackgroundSwitching, EachFlashEndsInItsBackgroundAndAPauseHoldsIt) {
    struct Row {
        bool bonus;
        const char* flash;
    };
    for (Row r : {Row{false, "BG_Portal_Effect"}, Row{true, "BG_Bonus_Effect"}}) {
        RunFixture run(returningPlayer);
        startSafeRun(run);
        GameHelper& g = run.game();
        r.bonus ? g.BG_Bonus_Effect_Active() : g.BG_Portal_Effect_Active();
        EXPECT_TRUE(run.shown(r.flash)) << r.flash;
        EXPECT_EQ(normalBackgroundsShown(run), 0) << r.flash;
        // 0.2 s is 12 frames into the flash, and the 0.4 s after the resume adds 24, so the flash
        // has to end between 12 and 36 unpaused frames. The 5 s pause is far longer than that: a
        // flash that ran on through it would be over at the check inside the pause.
        run.seconds(0.2f);
        run.scene().find<PauseScript>()->PauseGame();
        run.seconds(5);
        EXPECT_TRUE(run.shown(r.flash)) << r.flash << ": the pause holds the flash";
        run.scene().find<PauseScript>()->ResumeGame();
        run.seconds(0.4f);
        EXPECT_FALSE(run.shown(r.flash)) << r.flash;
        EXPECT_EQ(run.shown("BonusLevel_BG"), r.bonus) << r.flash;
        // The bonus background is not counted among the normal ones, so a bonus flash ends with
        // none of them active, while a portal flash brings back exactly one.
        EXPECT_EQ(normalBackgroundsShown(run), r.bonus ? 0 : 1) << r.flash;
    }
}

TEST(BackgroundSwitching, ABonusFlashPendingAtADeathDoesNotFinishIntoTheNextRun) {
    RunFixture run(returningPlayer);
    startSafeRun(run);
    GameHelper& g = run.game();
    g.BG_Bonus_Effect_Active();
    // Sets the music's bonus flag next to the flash, so the death has two pieces of bonus state to
    // clear; the last check reads this flag.
    run.scene().find<MusicHelper>()->Music_Bonus_True();
    // 6 frames, half the time at which the test above still finds the flash up, so the switch to
    // the bonus background is still due when the craft dies.
    run.seconds(0.1f);
    g.OnPlayerDied();
    run.press("RestartButton");
    // Much longer than the flash takes, so a switch left over from the lost run would have
    // happened before the checks.
    run.seconds(2);
    EXPECT_FALSE(run.shown("BonusLevel_BG"));
    EXPECT_FALSE(run.shown("BG_Bonus_Effect"));
    EXPECT_EQ(normalBackgroundsShown(run), 1);
    EXPECT_FALSE(run.scene().find<MusicHelper>()->Bonus_Level);
}

TEST(RunEnd, ARocketInFlightEndsWithTheRun) {
    RunFixture run(returningPlayer);
    startSafeRun(run);
    // An enemy far out, so the rocket is on its way to it at the death.
    Parallaxer& par = *run.scene().find<Parallaxer>();
    // Puts the spawn timer at its limit, so an enemy is due at once instead of after a whole
    // interval.
    par.TimerMob = par.TimeMob;
    // Less than one frame of 1/60 s, so the launcher is due on the next frame; three frames leave
    // room for both the spawn and the launch.
    run.tap().RocketCDTime = 0.001f;
    run.frames(3);
    // These must hold before the death: with no rocket or warning to begin with, the checks for
    // their absence further down would pass without proving anything.
    ASSERT_EQ(run.scene().findAll<RocketAim>().size(), 1u);
    ASSERT_EQ(run.scene().findAllWithTag("Mob").size(), 1u);
    ASSERT_TRUE(run.shown("Alert_Obj"));
    // Read before the death as a baseline, so a kill credited by a rocket still flying would show
    // as a difference.
    const float kills = run.fake.prefs->getFloat(keys::AchivEnemyKill);

    run.game().OnPlayerDied();
    EXPECT_FALSE(run.shown("Alert_Obj")) << "the warning goes with the game-over page";
    run.seconds(5);
    EXPECT_TRUE(run.scene().findAll<RocketAim>().empty()) << "the rocket does not fly on";
    EXPECT_EQ(run.scene().findAllWithTag("Mob").size(), 1u) << "the frozen enemy is not killed";
    EXPECT_EQ(run.fake.prefs->getFloat(keys::AchivEnemyKill), kills);
    EXPECT_FALSE(run.shown("Alert_Obj"));

    run.press("RestartButton");
    // Also plays out the countdown, so a rocket that came back only once the run is live would be
    // caught too.
    run.startRun();
    EXPECT_TRUE(run.scene().findAll<RocketAim>().empty()) << "nor carries into the next run";
}

TEST(RunEnd, TheHudShowsTheNewRunsValuesFromItsFirstFrame) {
    struct Row {
        const char* button;
        bool keepsDistance;
    };
    for (Row r : {Row{"RestartButton", false}, Row{"ContinueButton", true}}) {
        RunFixture run(returningPlayer);
        startSafeRun(run);
        GameHelper& g = run.game();
        run.seconds(3);
        g.SuperCDTime = 83;
        // The frame writes the gauge's text from the value just set, and its own gain is too small
        // to move the rounded number. The rocket's 2.2 likewise loses about 0.017 in its frame and
        // still reads 2.
        run.frames(1);
        run.tap().RocketCDTime = 2.2f;
        run.frames(1);
        ASSERT_EQ(g.SuperCDText->text, "83%");
        ASSERT_EQ(run.tap().RocketCDText->text, "2");
        g.OnPlayerDied();
        // Copied after the death, so it is the lost run's final text that a continue has to show
        // again.
        const std::string distance = g.DistanceText->text;

        ASSERT_TRUE(run.press(r.button)) << r.button;
        run.frames(1);  // the first frame after the press, on the start page or the countdown
        EXPECT_EQ(g.DistanceText->text, r.keepsDistance ? distance : "0") << r.button;
        EXPECT_EQ(g.SuperCDText->text, "0%") << r.button;
        EXPECT_EQ(g.SuperCDImg->fillAmount, 0) << r.button;
        // The cooldown counts down, so a fresh one shows its whole interval and a full bar,
        // whereas the super gauge counts up and starts from 0% and an empty bar.
        EXPECT_EQ(run.tap().RocketCDText->text, eng::formatNumber(run.tap().RocketCDConst, "#")) << r.button;
        EXPECT_EQ(run.tap().RocketCDImg->fillAmount, 1) << r.button;
    }
}

TEST(RunEnd, TheRecordTextsAreLocalizedAndKeepTheLeadingZeroOfADistanceBelowOne) {
    struct Row {
        bool stored;
        float record;
        const char* label;  // the game-over page's record label
        const char* panel;  // the start page's record panel
    };
    // Numbers are rounded to at most two decimals without trailing zeros: 41.256 reads 41.26 and 1
    // stays 1. A stored 0 and a missing record look the same on the start page and differ only in
    // the game-over label.
    const Row rows[] = {
        {true, 0.67f, "Rekord 0.67", "Best: 0.67"},
        {true, 0, "Rekord 0", "Best: 0"},
        {true, 1, "Rekord 1", "Best: 1"},
        {true, 41.256f, "Rekord 41.26", "Best: 41.26"},
        {false, 0, "Rekord ", "Best: 0"},  // no record yet: the label has no number
    };
    for (const Row& r : rows) {
        RunFixture run([&](store::PrefsStore& p) {
            returningPlayer(p);
            p.setFloat(keys::DeathValue, 1);
            // The last row leaves the key out instead of storing 0, which is what makes it a
            // player without a record.
            if (r.stored) p.setFloat(keys::Distance, r.record);
        });
        // The fixture has already built the scene and run a frame, so these texts count only if
        // the panel and the label are written again afterwards, by RecordPanel_Prov and by showing
        // the page.
        run.fake.localization.texts["Game.Highscore"] = "Best: ";
        run.fake.localization.texts["Run.Record"] = "Rekord ";  // the label is the language's own
        run.game().RecordPanel_Prov();
        EXPECT_EQ(run.game().DistanceRecord_Text->text, r.panel) << r.record;
        // No frame runs before the label is read, so its text has to be in place as soon as the
        // page is shown.
        run.object("GameOverPage").show();
        EXPECT_EQ(run.object("HighscoreText").get<eng::Text>()->text, r.label) << r.record;
    }
}

}  // namespace
