// Every state a run can be in, met by everything that can hold or release it: the pause key, the
// resume button, the window's focus going and coming back (through the same input router the
// window feeds), and the end of the super cut-scene's freeze. A run under way is held with the
// pause overlay and comes back to life when the player resumes; where there is no run, nothing
// wakes the world.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/input.hpp"
#include "run/pause_script.hpp"
#include "run/run_fixture.hpp"

namespace {

using sdl::InputEvent;
using testing_support::RunFixture;

enum class State { Start, Intro, Countdown, Live, Frozen, Paused, PausedFrozen, GameOver };
enum class Event { PauseKey, ResumeButton, FocusLost, FocusBack, FreezeEnd };

const char* name(State s) {
    switch (s) {
        case State::Start: return "start page";
        case State::Intro: return "first-run intro";
        case State::Countdown: return "countdown";
        case State::Live: return "live";
        case State::Frozen: return "cut-scene";
        case State::Paused: return "paused";
        case State::PausedFrozen: return "paused in the cut-scene";
        case State::GameOver: return "game over";
    }
    return "?";
}

const char* name(Event e) {
    switch (e) {
        case Event::PauseKey: return "pause key";
        case Event::ResumeButton: return "resume";
        case Event::FocusLost: return "focus lost";
        case Event::FocusBack: return "focus back";
        case Event::FreezeEnd: return "freeze end";
    }
    return "?";
}

class Player {
public:
    explicit Player(State s)
        : run(s == State::Intro ? std::function<void(store::PrefsStore&)>{} : testing_support::returningPlayer) {
        run.autopilot = true;
        reach(s);
    }

    void reach(State s) {
        switch (s) {
            case State::Start:
            case State::Intro: break;
            case State::Countdown:
                run.press("StartGame");
                run.seconds(1);
                break;
            case State::Live: run.startRun(); break;
            case State::Frozen: freeze(); break;
            case State::Paused:
                run.startRun();
                pauseKey();
                break;
            case State::PausedFrozen:
                freeze();
                pauseKey();
                break;
            case State::GameOver:
                run.startRun();
                run.autopilot = false;  // let it fall
                for (int f = 0; f < 600 && !run.game().gameOver; ++f) run.frames(1);
                break;
        }
    }

    // The gauge fills on the next frame, and the cut-scene starts in the same frame.
    void freeze() {
        run.startRun();
        run.game().SuperCDTime = run.game().SuperCDConst - 0.01f;
        run.frames(1);
    }

    void pauseKey() {
        route(*sdl::keyEvent(sdl::Key::Escape, true));
        route(*sdl::keyEvent(sdl::Key::Escape, false));
    }
    void route(const InputEvent& e) { router.apply(e, run.scene()); }
    void plain(InputEvent::Type t) {
        InputEvent e;
        e.type = t;
        route(e);
    }

    void apply(Event e) {
        switch (e) {
            case Event::PauseKey: pauseKey(); break;
            case Event::ResumeButton:
                if (run.shown("ResumeGame")) run.press("ResumeGame");
                break;
            case Event::FocusLost: plain(InputEvent::Type::FocusLost); break;
            case Event::FocusBack: plain(InputEvent::Type::FocusGained); break;
            case Event::FreezeEnd:
                // The cut-scene plays out on unscaled time; without one, a stray unfreeze.
                if (run.shown("KeltObj")) {
                    for (int f = 0; f < 300 && run.shown("KeltObj"); ++f) run.frames(1);
                } else {
                    pause().ReFreezeGame();
                }
                break;
        }
    }

    // The player comes back: resumes if the overlay is up, waits out a cut-scene, and the run (if
    // there is one) comes to life.
    void comeBack() {
        if (run.shown("PausePanel")) run.press("ResumeGame");
        for (int f = 0; f < 600 && (run.game().gameOver || run.engine.time().timeScale() == 0); ++f) run.frames(1);
    }

    PauseScript& pause() { return *run.scene().find<PauseScript>(); }
    float scale() { return run.engine.time().timeScale(); }
    std::string count() { return run.object("CountdownText").get<eng::Text>()->text; }

    RunFixture run;
    sdl::InputRouter router;
};

struct Row {
    State state;
    Event event;
    bool overlay;  // the pause overlay is up
    bool held;     // the time scale is 0
};

bool underWay(State s) { return s != State::Start && s != State::GameOver; }

TEST(RunStates, EveryStateMeetsEveryHoldAndRelease) {
    using S = State;
    using E = Event;
    const Row rows[] = {
        // No run: nothing pauses, and nothing wakes the world.
        {S::Start, E::PauseKey, false, false},
        {S::Start, E::ResumeButton, false, false},
        {S::Start, E::FocusLost, false, false},
        {S::Start, E::FocusBack, false, false},
        {S::Start, E::FreezeEnd, false, false},
        {S::GameOver, E::PauseKey, false, false},
        {S::GameOver, E::ResumeButton, false, false},
        {S::GameOver, E::FocusLost, false, false},
        {S::GameOver, E::FocusBack, false, false},
        {S::GameOver, E::FreezeEnd, false, false},
        // The intro starts the first run by itself: leaving holds it (its shade covers the key).
        {S::Intro, E::PauseKey, false, false},
        {S::Intro, E::ResumeButton, false, false},
        {S::Intro, E::FocusLost, true, true},
        {S::Intro, E::FocusBack, false, false},
        {S::Intro, E::FreezeEnd, false, false},
        {S::Countdown, E::PauseKey, true, true},
        {S::Countdown, E::ResumeButton, false, false},
        {S::Countdown, E::FocusLost, true, true},
        {S::Countdown, E::FocusBack, false, false},
        {S::Countdown, E::FreezeEnd, false, false},
        {S::Live, E::PauseKey, true, true},
        {S::Live, E::ResumeButton, false, false},
        {S::Live, E::FocusLost, true, true},
        {S::Live, E::FocusBack, false, false},
        {S::Live, E::FreezeEnd, false, false},
        // The cut-scene holds the run by itself; a pause over it outlasts it.
        {S::Frozen, E::PauseKey, true, true},
        {S::Frozen, E::ResumeButton, false, true},
        {S::Frozen, E::FocusLost, true, true},
        {S::Frozen, E::FocusBack, false, true},
        {S::Frozen, E::FreezeEnd, false, false},
        // The pause key resumes as the overlay's button does.
        {S::Paused, E::PauseKey, false, false},
        {S::Paused, E::ResumeButton, false, false},
        {S::Paused, E::FocusLost, true, true},
        {S::Paused, E::FocusBack, true, true},
        {S::Paused, E::FreezeEnd, true, true},
        // Resumed during the cut-scene, the run stays frozen until the cut-scene ends.
        {S::PausedFrozen, E::PauseKey, false, true},
        {S::PausedFrozen, E::ResumeButton, false, true},
        {S::PausedFrozen, E::FocusLost, true, true},
        {S::PausedFrozen, E::FocusBack, true, true},
        {S::PausedFrozen, E::FreezeEnd, true, true},
    };
    for (const Row& r : rows) {
        const std::string at = std::string(name(r.state)) + " + " + name(r.event);
        Player p(r.state);
        GameHelper& g = p.run.game();
        const PageState page = g.Page();
        const float pieces = p.run.inv().PauseCounter;
        const bool backgrounds = g.StartAnimBG;
        const float runTime = g.TimeInGame;
        const std::string count = p.count();

        p.apply(r.event);
        p.run.seconds(0.5f);
        EXPECT_EQ(p.run.shown("PausePanel"), r.overlay) << at;
        EXPECT_EQ(p.scale(), r.held ? 0.0f : 1.0f) << at;
        EXPECT_EQ(g.Page(), page) << at << ": the page stays";
        if (r.held) {
            EXPECT_EQ(g.TimeInGame, runTime) << at << ": the run time holds";
            EXPECT_EQ(p.count(), count) << at << ": the count holds";
            EXPECT_EQ(p.run.inv().PauseCounter, 1) << at;
            EXPECT_FALSE(g.StartAnimBG) << at;
        }
        if (!underWay(r.state)) {
            EXPECT_EQ(p.run.inv().PauseCounter, pieces) << at << ": the pieces stay as they were";
            EXPECT_EQ(g.StartAnimBG, backgrounds) << at << ": the backgrounds stay as they were";
            continue;
        }

        p.comeBack();
        EXPECT_FALSE(g.gameOver) << at << ": the player comes back to the run";
        EXPECT_EQ(p.scale(), 1.0f) << at;
        EXPECT_FALSE(p.run.shown("PausePanel")) << at;
        EXPECT_FALSE(p.run.shown("KeltObj")) << at;
        EXPECT_EQ(p.run.inv().PauseCounter, 0) << at << ": the pieces move again";
        EXPECT_TRUE(g.StartAnimBG) << at << ": the backgrounds move again";
    }
}

TEST(RunStates, ACountdownResumedHoldsItsWorldStillUntilTheRunGoesLive) {
    // After a death, the continue's countdown keeps the pieces and backgrounds still; a pause and
    // a resume in it must not wake them early.
    Player p(State::GameOver);
    p.run.autopilot = true;
    ASSERT_TRUE(p.run.press("ContinueButton"));
    p.run.seconds(1);
    p.pauseKey();
    ASSERT_TRUE(p.run.shown("PausePanel"));
    p.run.press("ResumeGame");
    EXPECT_EQ(p.run.inv().PauseCounter, 1);
    EXPECT_FALSE(p.run.game().StartAnimBG);
    p.run.seconds(2.1f);
    EXPECT_FALSE(p.run.game().gameOver);
    EXPECT_EQ(p.run.inv().PauseCounter, 0);
    EXPECT_TRUE(p.run.game().StartAnimBG);
}

TEST(RunStates, TheCutSceneEndingUnderThePauseLeavesTheCraftWhereItWas) {
    // The fault this guards against: the end of the cut-scene set the time scale back to 1 under
    // the overlay, and the craft, left without thrust, fell while "Paused" was shown.
    Player p(State::PausedFrozen);
    const float y = p.run.scene().findWithTag("PlayerObject")->position().y;
    p.apply(Event::FreezeEnd);
    p.run.seconds(3);
    EXPECT_FALSE(p.run.game().gameOver);
    EXPECT_EQ(p.run.scene().findWithTag("PlayerObject")->position().y, y);
    EXPECT_TRUE(p.run.shown("PausePanel"));
}

}  // namespace
