// Every state a run can be in, met by everything that can hold or release it: the pause key, the
// resume button, the window's focus going and coming back (through the same input router the
// window feeds), and the end of the super cut-scene's freeze. A run under way is held with the
// pause overlay and comes back to life when the player resumes; where there is no run, nothing
// wakes the world. Under the overlay nothing of the run moves or sounds, whatever moment it came in.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/engine/audio.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui.hpp"
#include "platform/sdl/input.hpp"
#include "run/pause_script.hpp"
#include "run/player_body.hpp"
#include "run/run_fixture.hpp"
#include "world/rocket_aim.hpp"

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
            // The overlay is drawn before the next event: a key of the frame it came up in
            // belongs to the run the player still saw.
            case State::Paused:
                run.startRun();
                pauseKey();
                run.frames(1);
                break;
            case State::PausedFrozen:
                freeze();
                pauseKey();
                run.frames(1);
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

// What a player could see or hear of the run: every object's place, size, turn and whether it is
// shown, every text, fill and transparency, every background's scroll, every sound's place.
std::map<std::string, std::string> picture(RunFixture& run) {
    std::map<std::string, std::string> out;
    int n = 0;
    for (const auto& o : run.scene().objects()) {
        if (o->destroyed()) continue;
        std::ostringstream s;
        const eng::Vec3 p = o->position();
        s << o->activeInHierarchy() << " at " << p.x << "," << p.y << " turned " << o->rotation() << " scaled "
          << o->localScale().x << "," << o->localScale().y;
        if (const auto* t = o->get<eng::Text>()) s << " text '" << t->text << "' alpha " << t->color.a;
        if (const auto* i = o->get<eng::Image>()) s << " fill " << i->fillAmount << " alpha " << i->color.a;
        if (const auto* r = o->get<eng::SpriteRenderer>())
            s << " alpha " << r->color.a << " scroll " << r->textureOffset.x << "," << r->textureOffset.y;
        if (const auto* a = o->get<eng::AudioSource>()) s << " sounding " << a->isPlaying() << " at " << a->playTime();
        out[o->name() + " #" + std::to_string(n++)] = s.str();
    }
    return out;
}

// The craft touches an object of the tag, as the physics would hand it over.
void touch(RunFixture& run, const char* tag) {
    eng::GameObject& o = run.scene().create(tag);
    o.setTag(tag);
    const eng::Contact c{o.tag(), o.position(), o};
    run.scene().find<PlayerBody>()->onTriggerEnter(c);
}

// A live run whose craft hangs still, so the moment waited for comes before any death.
void stillRun(RunFixture& run) {
    run.startRun();
    run.tap().rigidBody->setSimulated(false);
}

TEST(RunStates, UnderThePauseNothingOfTheRunMovesOrSoundsInAnyOfItsMoments) {
    const struct {
        const char* moment;
        bool firstRun;
        void (*reach)(RunFixture&);
    } moments[] = {
        {"the countdown's 3", false, [](RunFixture& r) { r.press("StartGame"), r.seconds(0.3f); }},
        {"the countdown's 2", false, [](RunFixture& r) { r.press("StartGame"), r.seconds(1.3f); }},
        {"the first run's intro", true, [](RunFixture& r) { r.seconds(1); }},
        {"the first run's hint", true, [](RunFixture& r) { r.seconds(6); }},
        {"a live run", false, [](RunFixture& r) { stillRun(r), r.seconds(2); }},
        {"a portal's flash", false, [](RunFixture& r) { stillRun(r), touch(r, "Portal"), r.frames(3); }},
        {"the bonus portal's flash", false, [](RunFixture& r) { stillRun(r), touch(r, "Portal_Bonus"), r.frames(3); }},
        {"the bonus level", false, [](RunFixture& r) { stillRun(r), touch(r, "Portal_Bonus"), r.seconds(2); }},
        {"the flash on the way back", false,
         [](RunFixture& r) { stillRun(r), touch(r, "Portal_Bonus"), r.seconds(2), touch(r, "Portal"), r.frames(3); }},
        {"the gauge filling", false,
         [](RunFixture& r) { stillRun(r), r.game().SuperCDTime = r.game().SuperCDConst - 0.5f, r.frames(10); }},
        {"the cut-scene", false,
         [](RunFixture& r) { stillRun(r), r.game().SuperCDTime = r.game().SuperCDConst, r.seconds(0.5f); }},
        {"the super phase", false,
         [](RunFixture& r) {
             stillRun(r);
             r.game().SuperCDTime = r.game().SuperCDConst;
             for (int f = 0; f < 600 && !r.shown("SuperEffectObj"); ++f) r.frames(1);
             r.seconds(1);
         }},
        {"a rocket in flight", false,
         [](RunFixture& r) {
             stillRun(r);
             for (int f = 0; f < 1200 && r.scene().findAll<RocketAim>().empty(); ++f) r.frames(1);
             r.frames(10);
         }},
        {"the countdown after a continue", false,
         [](RunFixture& r) { stillRun(r), touch(r, "DeadZone"), r.press("ContinueButton"), r.seconds(0.5f); }},
    };
    for (const auto& m : moments)
        for (const bool byFocus : {false, true}) {
            if (!byFocus && m.firstRun) continue;  // no pause button in the first run
            const std::string at = std::string(m.moment) + (byFocus ? ", a lost focus" : ", the pause button");
            RunFixture run(m.firstRun ? std::function<void(store::PrefsStore&)>{} : testing_support::returningPlayer);
            m.reach(run);
            if (byFocus) run.scene().find<PauseScript>()->OnFocusLost();
            else ASSERT_TRUE(run.press("PauseButton")) << at;
            ASSERT_TRUE(run.shown("PausePanel")) << at;
            run.frames(1);
            const auto before = picture(run);
            run.seconds(2);
            EXPECT_EQ(picture(run), before) << at;
        }
}

}  // namespace
