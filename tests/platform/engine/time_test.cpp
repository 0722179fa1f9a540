// Frame time, the fixed-step accumulator, the time scale and delayed calls.
#include <gtest/gtest.h>

#include "engine_harness.hpp"

namespace {

using engtest::kFrame;
using engtest::Rig;

// Sums what the engine hands it and starts one delayed call and two waits as it starts.
struct Clock : eng::Component {
    // Doubles keep the rounding of hundreds of added float deltas far below the 1e-4 the checks
    // allow.
    double scaledSum = 0, unscaledSum = 0;
    int fixedSteps = 0, fixedThisFrame = 0, maxFixedPerFrame = 0;
    // No step can report -1, so a run without any fixed step fails the check for 0.02 instead of
    // passing unnoticed.
    float fixedDelta = -1;
    bool rung = false, scaledWaitDone = false, realtimeWaitDone = false;

    void start() override {
        invoke(&Clock::ring, 0.5f);
        startRoutine(waitScaled());
        startRoutine(waitReal());
    }
    void fixedUpdate() override {
        ++fixedSteps;
        // The count grows until update() reads and clears it, so it holds the steps run between
        // two updates.
        ++fixedThisFrame;
        // Within a fixed step delta() is expected to give the step length, 0.02, and not the
        // length of the frame.
        fixedDelta = time().delta();
    }
    void update() override {
        scaledSum += time().delta();
        unscaledSum += time().unscaledDelta();
        maxFixedPerFrame = std::max(maxFixedPerFrame, fixedThisFrame);
        fixedThisFrame = 0;
    }
    void ring() { rung = true; }
    eng::Routine waitScaled() {
        co_await waitSeconds(0.5f);
        scaledWaitDone = true;
    }
    eng::Routine waitReal() {
        co_await waitRealtime(0.5f);
        realtimeWaitDone = true;
    }
};

struct ClockRig : Rig {
    // The base Rig is built before the member, so the scene and its Clock exist by the time find()
    // looks for them.
    ClockRig() : Rig([](eng::Scene& s) { s.create("Clock").add<Clock>(); }), clock(scene().find<Clock>()) {}
    Clock* clock;
};

TEST(Time, ScaleZeroFreezesGameTimeWhileRealtimeGoesOn) {
    ClockRig rig;
    // The scale is zero before the first frame, so start() also runs frozen and both half-second
    // game-time delays begin with nothing elapsed.
    rig.time().setTimeScale(0);
    rig.frames(120);
    const Clock& c = *rig.clock;
    EXPECT_EQ(c.scaledSum, 0.0);
    EXPECT_EQ(rig.time().time(), 0.0);
    EXPECT_EQ(c.fixedSteps, 0);
    EXPECT_FALSE(c.rung) << "a delayed call fired while frozen";
    EXPECT_FALSE(c.scaledWaitDone) << "a game-time wait ended while frozen";
    EXPECT_TRUE(c.realtimeWaitDone) << "a realtime wait must go on while frozen";
    // 120 frames of a sixtieth of a second make two seconds, well past the 0.5 s realtime wait.
    EXPECT_NEAR(c.unscaledSum, 2.0, 1e-4);
    EXPECT_NEAR(rig.time().realtime(), 2.0, 1e-4);
    EXPECT_FLOAT_EQ(rig.time().unscaledDelta(), kFrame);

    rig.time().setTimeScale(1);
    // 29 frames give about 0.483 s of game time, just short of the half second; the next frame
    // reaches it. The frozen frames must have added nothing, or the call and the wait would end
    // early here.
    rig.frames(29);
    EXPECT_FALSE(c.rung);
    EXPECT_FALSE(c.scaledWaitDone);
    rig.frames(1);  // half a second of game time since the start
    EXPECT_TRUE(c.rung);
    EXPECT_TRUE(c.scaledWaitDone);
    EXPECT_NEAR(c.scaledSum, 0.5, 1e-4);
    // 0.5 s / 0.02 s is 25 steps; one either way is allowed for float rounding in the accumulator.
    EXPECT_NEAR(c.fixedSteps, 25, 1);
}

TEST(Time, AStallIsCutSoItIsNotALeap) {
    // Deltas are held between 0 and 0.1 s. A stall of 5 s counts as 0.1 s and so runs 0.1 / 0.02 =
    // 5 steps; 0.05 s runs 2 and leaves 0.01 s over; a negative frame time counts as zero.
    const struct {
        float real;
        float delta;
        int fixedSteps;
    } cases[] = {{5.0f, 0.1f, 5}, {0.25f, 0.1f, 5}, {0.1f, 0.1f, 5}, {0.05f, 0.05f, 2}, {0.0f, 0.0f, 0}, {-1.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        // A new rig for each case starts with an empty accumulator, so no remainder from the case
        // before can add a step.
        ClockRig rig;
        rig.frames(1, c.real);
        EXPECT_FLOAT_EQ(rig.time().delta(), c.delta) << c.real << " s";
        EXPECT_FLOAT_EQ(rig.time().unscaledDelta(), c.delta) << c.real << " s";
        EXPECT_EQ(rig.clock->fixedSteps, c.fixedSteps) << c.real << " s";
    }
}

TEST(Time, FixedStepsOfTwoHundredthsComeFromTheAccumulator) {
    // Each row plays about ten seconds, which is 500 steps whatever the frame rate: 143 frames of
    // 0.07 s are 10.01 s, or 500 whole steps and half a step over.
    const struct {
        float frame;
        int frames;
        int steps;  // ten seconds of play
    } cases[] = {{1.0f / 60, 600, 500}, {1.0f / 30, 300, 500}, {1.0f / 144, 1440, 500}, {0.05f, 200, 500},
                 {0.02f, 500, 500}, {0.07f, 143, 500}};
    for (const auto& c : cases) {
        ClockRig rig;
        rig.frames(c.frames, c.frame);
        EXPECT_NEAR(rig.clock->fixedSteps, c.steps, 1) << "frames of " << c.frame << " s";
        EXPECT_FLOAT_EQ(rig.clock->fixedDelta, 0.02f);
        // A frame runs the whole steps that fit in it, and one more when the remainder carried
        // over fills up. At 0.07 s that is 3 + 1 = 4, at a sixtieth of a second 0 + 1 = 1.
        EXPECT_LE(rig.clock->maxFixedPerFrame, static_cast<int>(c.frame / 0.02f) + 1) << "frames of " << c.frame;
    }
    ClockRig sixty;
    for (int second = 1; second <= 5; ++second) {
        sixty.frames(60);
        // The tolerance stays at one step while the total grows to 250, so an error that adds up
        // from second to second would show.
        EXPECT_NEAR(sixty.clock->fixedSteps, 50 * second, 1) << "after " << second << " s at 60 fps";
    }
    // Less than 0.02 s is carried over and a frame adds about 0.0167 s, which together stay below
    // the 0.04 s that two steps need.
    EXPECT_EQ(sixty.clock->maxFixedPerFrame, 1);
}

// Schedules one delayed call as it starts.
struct Delayed : eng::Component {
    float delay = 0;
    int calls = 0;
    // The delay is read when the component starts, so a test has to set it while it builds the
    // scene.
    void start() override { invoke(&Delayed::fire, delay); }
    void fire() { ++calls; }
};

TEST(Time, ADelayedCallFiresOnTheFrameItsDelayHasPassed) {
    const struct {
        float delay;
        // At 60 frames a second 0.5 s is 30 frames, counted from the start in frame 1, hence frame
        // 31. A delay of 0.01 s is shorter than a frame and waits for the next one, while zero
        // fires in the starting frame itself.
        int frame;  // the frame it fires on; the start is in frame 1
    } cases[] = {{0.0f, 1}, {0.5f, 31}, {1.0f, 61}, {2.0f, 121}, {0.01f, 2}};
    for (const auto& c : cases) {
        Delayed* d = nullptr;
        Rig rig([&](eng::Scene& s) {
            d = &s.create("Delayed").add<Delayed>();
            d->delay = c.delay;
        });
        rig.frames(c.frame - 1);
        EXPECT_EQ(d->calls, 0) << c.delay << " s fired early";
        // With zero delay no frame has run yet, so start() has not asked for the call and nothing
        // is pending.
        EXPECT_EQ(d->isInvoking(&Delayed::fire), c.frame > 1) << c.delay;
        rig.frames(1);
        EXPECT_EQ(d->calls, 1) << c.delay << " s";
        rig.frames(120);
        EXPECT_EQ(d->calls, 1) << c.delay << " s fired twice";
        EXPECT_FALSE(d->isInvoking(&Delayed::fire));
    }
}

TEST(Time, ACancelledCallNeverFires) {
    Delayed* d = nullptr;
    Rig rig([&](eng::Scene& s) {
        d = &s.create("Delayed").add<Delayed>();
        d->delay = 0.5f;
    });
    // Ten frames get past the start but stay well before frame 31, when the call would be due.
    rig.frames(10);
    ASSERT_TRUE(d->isInvoking(&Delayed::fire));
    d->cancelInvoke(&Delayed::fire);
    EXPECT_FALSE(d->isInvoking(&Delayed::fire));
    // This runs to frame 70, past the due frame, so a call that survived the cancel would be
    // counted.
    rig.frames(60);
    EXPECT_EQ(d->calls, 0);
}

}  // namespace

namespace {
// Asks for itself again with no delay: each frame fires it once, and the frame still ends.
class Repeater : public eng::Component {
public:
    int fired = 0;
    void start() override { invoke(&Repeater::again, 0); }
    void again() {
        ++fired;
        // The new request is made while the current one is being fired. It has to wait for the
        // next frame, since firing it in the same pass would go on without end.
        invoke(&Repeater::again, 0);
    }
};
}  // namespace

TEST(DelayedCallTest, ACallThatAsksForItselfAgainFiresOncePerFrame) {
    eng::Engine engine;
    Repeater* r = nullptr;
    // The pointer is filled in when the scene is built, so it is read only after the frames have
    // run.
    engine.scenes().add("t", [&](eng::Scene& s) { r = &s.create("R").add<Repeater>(); });
    engine.scenes().load(0);
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(r->fired, 5);
}
