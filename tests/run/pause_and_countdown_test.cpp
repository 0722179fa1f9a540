// Pause, resume, the cut-scene freeze and the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animator.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/physics.hpp"
#include "run/pause_script.hpp"
#include "run/player_body.hpp"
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

// The overlay is what a player sees: the run's full-screen moments (the countdown's digit, the
// first run's intro over the start page, its hint, the cut-scene) would sit over its title and button. None of their
// widgets is drawn while it is up, however the pause came, and they are back on the resume; what
// drives them only holds (the count goes on from where it was).
TEST(PauseTest, TheRunsFullScreenMomentsAreNotDrawnUnderThePauseOverlay) {
    // Whether any widget of the object or below it is drawn.
    auto drawn = [](RunFixture& run, std::string_view name) {
        const eng::GameObject& root = run.object(name);
        for (const eng::Widget* w : eng::UiInput::drawOrder(run.scene()))
            for (const eng::GameObject* o = &w->gameObject(); o; o = o->parent())
                if (o == &root && w->isActiveAndEnabled()) return true;
        return false;
    };
    const struct {
        const char* moment;
        bool firstRun;
        void (*reach)(RunFixture&);
        std::vector<std::string_view> shown;  // what the moment puts on screen
        bool byButton;                        // the pause button is there (not in the first run)
    } cases[] = {
        {"the countdown", false,
         [](RunFixture& run) {
             run.press("StartGame");
             run.seconds(0.5f);
         },
         {"CountdownText"}, true},
        // The intro lies over the start page, which shows through once the intro is not drawn.
        {"the first run's intro", true, [](RunFixture& run) { run.seconds(1); }, {"Training_Panel", "StartPage"}, false},
        {"the first run's countdown and hint", true, [](RunFixture& run) { run.seconds(5.5f); },
         {"CountdownText", "Training_Arrow"}, false},
        {"the cut-scene", false,
         [](RunFixture& run) {
             run.startRun();
             run.tap().rigidBody->setSimulated(false);
             run.game().SuperCDTime = run.game().SuperCDConst - 0.01f;
             run.frames(10);
         },
         {"KeltObj"}, true},
    };
    for (const auto& c : cases)
        for (const bool byButton : {false, true}) {
            if (byButton && !c.byButton) continue;
            const std::string how = std::string(c.moment) + (byButton ? ", the pause button" : ", a lost focus");
            RunFixture run(c.firstRun ? std::function<void(store::PrefsStore&)>{} : returningPlayer);
            c.reach(run);
            for (std::string_view name : c.shown) ASSERT_TRUE(drawn(run, name)) << how << ": " << name;
            const std::string count = run.object("CountdownText").get<eng::Text>()->text;
            if (byButton) ASSERT_TRUE(run.press("PauseButton")) << how;
            else run.scene().find<PauseScript>()->OnFocusLost();
            ASSERT_TRUE(run.shown("PausePanel")) << how;
            EXPECT_TRUE(drawn(run, "PauseTitle")) << how;
            for (std::string_view name : c.shown) EXPECT_FALSE(drawn(run, name)) << how << ": " << name;
            run.seconds(0.5f);
            for (std::string_view name : c.shown) EXPECT_FALSE(drawn(run, name)) << how << ": " << name << " a while later";
            ASSERT_TRUE(run.press("ResumeGame")) << how;
            for (std::string_view name : c.shown) EXPECT_TRUE(drawn(run, name)) << how << ": " << name << " after the resume";
            EXPECT_EQ(run.object("CountdownText").get<eng::Text>()->text, count) << how << ": the count held";
        }
    // After a resume the next countdown shows its digit as ever.
    RunFixture run(returningPlayer);
    run.startRun();
    ASSERT_TRUE(run.press("PauseButton"));
    ASSERT_TRUE(run.press("ResumeGame"));
    run.game().OnPlayerDied();
    run.press("ContinueButton");
    EXPECT_TRUE(drawn(run, "CountdownText"));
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

// The craft touches a portal of the given tag, as the physics would hand it over, and then hangs
// still, so the run waits as long as a test likes.
static void takePortal(RunFixture& run, const char* tag) {
    run.startRun();
    eng::GameObject& portal = run.scene().create(tag);
    portal.setTag(tag);
    const eng::Contact c{portal.tag(), portal.position(), portal};
    run.scene().find<PlayerBody>()->onTriggerEnter(c);
    run.tap().rigidBody->setSimulated(false);
    run.frames(6);
}

// Under the pause overlay nothing of the run sounds or plays on: a sound under way when the pause
// comes holds where it is, as the music does, and so does the cut-scene, which otherwise plays on
// unscaled time; on the resume each goes on from where it stood, the cut-scene with its sound.
TEST(PauseTest, NothingSoundsOrPlaysOnUnderThePause) {
    const struct {
        const char* moment;
        const char* sound;  // the source sounding when the pause comes
        void (*reach)(RunFixture&);
    } cases[] = {
        {"the countdown", "Effect_Start",
         [](RunFixture& run) {
             run.press("StartGame");
             run.seconds(0.2f);
         }},
        {"the cut-scene", "Effect_Kelt",
         [](RunFixture& run) {
             run.startRun();
             run.tap().rigidBody->setSimulated(false);
             run.game().SuperCDTime = run.game().SuperCDConst - 0.01f;
             run.seconds(0.5f);
         }},
        {"a portal taken", "Effect_Portal", [](RunFixture& run) { takePortal(run, "Portal"); }},
        {"the bonus portal taken", "Effect_BonusPortal", [](RunFixture& run) { takePortal(run, "Portal_Bonus"); }},
    };
    auto sounding = [](RunFixture& run) {
        std::vector<std::string> names;
        for (const eng::AudioSource* a : run.scene().findAll<eng::AudioSource>())
            if (a->isPlaying()) names.push_back(a->gameObject().name());
        return names;
    };
    for (const auto& c : cases)
        for (const bool byButton : {false, true}) {
            const std::string how = std::string(c.moment) + (byButton ? ", the pause button" : ", a lost focus");
            RunFixture run(returningPlayer);
            c.reach(run);
            eng::AudioSource& sound = *run.object(c.sound).get<eng::AudioSource>();
            ASSERT_TRUE(sound.isPlaying()) << how;
            const bool cutScene = run.shown("KeltObj");
            const float clipAt = run.object("KeltObj").get<eng::Animator>()->stateTime();
            if (byButton) ASSERT_TRUE(run.press("PauseButton")) << how;
            else run.scene().find<PauseScript>()->OnFocusLost();
            const float soundAt = sound.playTime();
            run.seconds(3);
            EXPECT_EQ(sounding(run), std::vector<std::string>{}) << how << ": sounding under the pause";
            EXPECT_EQ(sound.playTime(), soundAt) << how;
            EXPECT_EQ(run.shown("KeltObj"), cutScene) << how;
            EXPECT_EQ(run.object("KeltObj").get<eng::Animator>()->stateTime(), clipAt) << how << ": the cut-scene held";
            ASSERT_TRUE(run.press("ResumeGame")) << how;
            run.frames(1);
            EXPECT_TRUE(sound.isPlaying()) << how << ": the sound goes on after the resume";
            EXPECT_GT(sound.playTime(), soundAt) << how;
            if (cutScene) {
                EXPECT_TRUE(run.shown("KeltObj")) << how << ": the cut-scene is back";
                for (int f = 0; f < 600 && run.game().SuperKeltBool; ++f) run.frames(1);
                EXPECT_FALSE(run.shown("KeltObj")) << how << ": and ends";
                EXPECT_EQ(run.engine.time().timeScale(), 1) << how;
            }
        }
}
