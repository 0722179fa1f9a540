// Timed routines: waits in game time, realtime and frames, and their end with their object.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_harness.hpp"

namespace {

using engtest::Rig;

// The countdown of a run's start: 3, 2, 1, one second of game time each.
struct Countdown : eng::Component {
    std::vector<int> shown;
    bool finished = false;
    void start() override { startRoutine(run()); }
    eng::Routine run() {
        for (int i = 0; i < 3; ++i) {
            shown.push_back(3 - i);
            co_await waitSeconds(1.0f);
        }
        finished = true;
    }
};

TEST(Routine, ACountdownWaitsThreeSecondsOfGameTimeAndHoldsWhilePaused) {
    for (int pauseFrames : {0, 200}) {
        Countdown* c = nullptr;
        Rig rig([&](eng::Scene& s) { c = &s.create("Countdown").add<Countdown>(); });
        rig.frames(1);  // the start runs the routine up to its first wait at once
        EXPECT_EQ(c->shown, std::vector<int>{3});
        rig.frames(99);
        EXPECT_EQ(c->shown, (std::vector<int>{3, 2}));
        rig.time().setTimeScale(0);
        rig.frames(pauseFrames);
        EXPECT_EQ(c->shown, (std::vector<int>{3, 2})) << "moved on during a pause of " << pauseFrames;
        rig.time().setTimeScale(1);
        rig.frames(80);  // 180 frames of unpaused time since the start
        EXPECT_FALSE(c->finished) << "pause " << pauseFrames;
        rig.frames(1);
        EXPECT_TRUE(c->finished) << "pause " << pauseFrames;
        EXPECT_EQ(c->shown, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(c->routineCount(), 0u);
    }
}

// Counts frames in a routine into a record the test owns; the routine's guard tells whether the
// routine's frame still exists.
struct TickRecord {
    int ticks = 0;
    bool alive = false;
};
struct Ticker : eng::Component {
    explicit Ticker(TickRecord& r) : record(r) {}
    TickRecord& record;
    struct Guard {
        bool* flag;
        ~Guard() { *flag = false; }
    };
    void start() override { startRoutine(run()); }
    eng::Routine run() {
        record.alive = true;
        Guard guard{&record.alive};
        for (;;) {
            ++record.ticks;
            co_await nextFrame();
        }
    }
};

TEST(Routine, NextFrameResumesOncePerFrame) {
    TickRecord r;
    Rig rig([&](eng::Scene& s) { s.create("Ticker").add<Ticker>(r); });
    rig.frames(1);
    EXPECT_EQ(r.ticks, 1);
    rig.frames(9);
    EXPECT_EQ(r.ticks, 10);
    rig.time().setTimeScale(0);  // frames go on while the game is frozen
    rig.frames(5);
    EXPECT_EQ(r.ticks, 15);
}

TEST(Routine, ARoutineEndsWithItsObject) {
    const struct {
        const char* what;
        std::function<void(eng::Scene&, eng::GameObject& self)> end;
        bool removed;
    } cases[] = {
        {"hidden", [](eng::Scene&, eng::GameObject& o) { o.hide(); }, false},
        {"parent hidden", [](eng::Scene&, eng::GameObject& o) { o.parent()->hide(); }, false},
        {"removed", [](eng::Scene& s, eng::GameObject& o) { s.destroy(o); }, true},
        {"parent removed", [](eng::Scene& s, eng::GameObject& o) { s.destroy(*o.parent()); }, true},
    };
    for (const auto& c : cases) {
        TickRecord r;
        Rig rig([&](eng::Scene& s) { s.create("Ticker", &s.create("Parent")).add<Ticker>(r); });
        rig.frames(5);
        ASSERT_TRUE(r.alive);
        eng::Ref<Ticker> ticker = rig.scene().findByName("Ticker")->get<Ticker>();
        const int ticks = r.ticks;
        c.end(rig.scene(), ticker->gameObject());
        rig.frames(1);
        EXPECT_FALSE(r.alive) << c.what << ": the routine's frame outlived its object";
        EXPECT_EQ(r.ticks, ticks) << c.what;
        EXPECT_EQ(static_cast<bool>(ticker), !c.removed) << c.what;
        if (c.removed) continue;
        EXPECT_EQ(ticker->routineCount(), 0u) << c.what;
        ticker->gameObject().show();
        ticker->gameObject().parent()->show();
        rig.frames(5);
        EXPECT_EQ(r.ticks, ticks) << c.what << ": showing the object again resumed the routine";
    }
}

// Hides its own object from inside its routine, then goes on to its next wait.
struct SelfHider : eng::Component {
    int stage = 0;
    void start() override { startRoutine(run()); }
    eng::Routine run() {
        co_await waitSeconds(0.1f);
        gameObject().hide();
        stage = 1;  // the routine finishes this stretch, then ends at its next wait
        co_await nextFrame();
        stage = 2;
    }
};

TEST(Routine, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    SelfHider* h = nullptr;
    Rig rig([&](eng::Scene& s) { h = &s.create("Hider").add<SelfHider>(); });
    rig.frames(10);
    EXPECT_EQ(h->stage, 1);
    EXPECT_EQ(h->routineCount(), 0u);
    h->gameObject().show();
    rig.frames(5);
    EXPECT_EQ(h->stage, 1);
}

// A routine that starts more routines while it runs.
struct Spawning : eng::Component {
    int children = 0;
    bool parentDone = false;
    void start() override { startRoutine(parent()); }
    eng::Routine parent() {
        co_await nextFrame();
        for (int i = 0; i < 16; ++i) startRoutine(child());
        co_await nextFrame();
        parentDone = true;
    }
    eng::Routine child() {
        co_await nextFrame();
        ++children;
    }
};

TEST(Routine, RoutinesStartedByARoutineRunFromTheNextFrame) {
    Spawning* s = nullptr;
    Rig rig([&](eng::Scene& sc) { s = &sc.create("Spawning").add<Spawning>(); });
    rig.frames(2);
    EXPECT_EQ(s->routineCount(), 17u);
    EXPECT_EQ(s->children, 0);
    rig.frames(1);
    EXPECT_EQ(s->children, 16);
    EXPECT_TRUE(s->parentDone);
    EXPECT_EQ(s->routineCount(), 0u);
}

}  // namespace
