// The autopilot's flying: its picture of the craft must be the game's craft, and its look-ahead
// must carry the craft through a way out whatever the delay it reacts with.
#include <gtest/gtest.h>

#include <cmath>

#include "app/flight_planner.hpp"
#include "platform/engine/physics.hpp"
#include "run/run_fixture.hpp"

namespace {

using app::pilot::Craft;
using app::pilot::Decision;
using app::pilot::FlightModel;
using app::pilot::Hazard;
using app::pilot::Picture;
using app::pilot::Press;

// The game's craft, one physics step a frame, against the pilot's model of it: a press pattern
// with long holds, taps, a run into an empty tank and the wait for it to refill.
TEST(FlightPlanner, ItsModelOfTheCraftIsTheGamesCraft) {
    testing_support::RunFixture run(testing_support::returningPlayer);
    run.startRun();
    ASSERT_FALSE(run.game().gameOver);
    eng::GameObject& craftObj = *run.scene().findWithTag("PlayerObject");
    auto& body = *craftObj.get<eng::Rigidbody2D>();
    TapController& tap = run.tap();
    FlightModel model;  // the defaults are what the pilot reads from the scene
    model.thrust = tap.tapForce;
    model.gravity = run.scene().physics().gravity().y * body.gravityScale;
    model.drag = body.linearDrag;
    model.mass = body.mass;

    Craft c{craftObj.position().y, body.velocity().y, tap.Benzine, tap.Overload};
    bool held = false;
    // A held stretch of 60 steps empties the tank part way through.
    auto pattern = [](int step) { return step < 60 || (step >= 200 && step % 9 < 2); };
    for (int step = 0; step < 260; ++step) {
        const bool want = pattern(step);
        if (want != held) {
            want ? eng::UiInput::actionDown(run.scene(), "thrust") : eng::UiInput::actionUp(run.scene(), "thrust");
            held = want;
        }
        run.engine.frame(eng::Time::kFixedStep);
        c = app::pilot::stepCraft(model, c, held, false);
        ASSERT_NEAR(craftObj.position().y, c.y, 1e-3f) << "step " << step;
        ASSERT_NEAR(body.velocity().y, c.vy, 1e-3f) << "step " << step;
        ASSERT_NEAR(tap.Benzine, c.fuel, 1e-3f) << "step " << step;
        ASSERT_EQ(tap.Overload, c.overload) << "step " << step;
        if (run.game().gameOver) break;
        // Keep it inside the view so the borders do not end the comparison.
        if (std::fabs(craftObj.position().y) > 2.4f) {
            craftObj.setPosition({craftObj.position().x, 0, 0});
            c.y = 0;
        }
    }
}

// A gate: a column from above and one from below with a gap of 2.2 at `gapY`, sliding left.
std::vector<Hazard> gate(float x, float gapY, float speed) {
    std::vector<Hazard> g;
    for (float side : {1.0f, -1.0f}) {
        Hazard h;
        h.shape = Hazard::Shape::Box;
        h.half = {0.28f, 3.25f};
        h.centre = {x, gapY + side * (1.1f + 3.25f)};
        h.velocity = {-speed, 0};
        g.push_back(h);
    }
    return g;
}

std::vector<Hazard> borders() {
    std::vector<Hazard> b;
    for (float side : {1.0f, -1.0f}) {
        Hazard h;
        h.shape = Hazard::Shape::Box;
        h.half = {20, 0.2f};
        h.centre = {0, side * 3.55f};
        b.push_back(h);
    }
    return b;
}

bool touching(const Hazard& h, float x, float y, float r) {
    const float dx = std::max(std::fabs(x - h.centre.x) - h.half.x, 0.0f);
    const float dy = std::max(std::fabs(y - h.centre.y) - h.half.y, 0.0f);
    return dx * dx + dy * dy < r * r;
}

// Flies the pilot against a world that moves as it was seen, with the given delay, and returns
// whether the craft came through `seconds` without touching anything.
struct Flight {
    bool whole = true;
    float lowestFuel = 100;
};

Flight fly(std::vector<Hazard> world, float reactionSeconds, float seconds, float startY = 0) {
    const FlightModel model;
    Craft craft{startY, 0, 100, false};
    std::vector<bool> pending(static_cast<std::size_t>(std::lround(reactionSeconds / model.step)), false);
    Flight f;
    const int steps = static_cast<int>(seconds / model.step);
    for (int s = 0; s < steps; ++s) {
        if (s % app::pilot::kBlockSteps == 0) {
            Picture p;
            p.hazards = world;
            const Decision d = app::pilot::decide(model, p, craft, pending);
            for (int i = 0; i < app::pilot::kBlockSteps; ++i)
                pending.push_back(d.press == Press::Hold || (d.press == Press::Tap && i < app::pilot::kTapSteps));
        }
        craft = app::pilot::stepCraft(model, craft, pending.front(), false);
        pending.erase(pending.begin());
        for (Hazard& h : world) h.centre.x += h.velocity.x * model.step;
        f.lowestFuel = std::min(f.lowestFuel, craft.fuel);
        for (const Hazard& h : world)
            if (touching(h, -3, craft.y, 0.3f)) f.whole = false;
    }
    return f;
}

TEST(FlightPlanner, FliesThroughGatesAtEveryHeightWithAPlayersDelay) {
    struct Row {
        float gapY;
        float reaction;
    };
    for (Row r : {Row{-2.0f, 0}, {2.0f, 0}, {-2.0f, 0.15f}, {-0.6f, 0.15f}, {0.8f, 0.15f}, {2.0f, 0.15f}, {2.0f, 0.3f}}) {
        std::vector<Hazard> world = borders();
        for (const Hazard& h : gate(5.5f, r.gapY, 3.9f)) world.push_back(h);
        // A second gate close behind, 1.4 toward the middle: the way through the first leads to it.
        for (const Hazard& h : gate(8.1f, r.gapY < 0 ? r.gapY + 1.4f : r.gapY - 1.4f, 3.9f)) world.push_back(h);
        EXPECT_TRUE(fly(world, r.reaction, 4.0f).whole) << "gap at " << r.gapY << ", reaction " << r.reaction << " s";
    }
}

TEST(FlightPlanner, HoldsHeightForLongWithoutRunningTheTankDry) {
    const Flight f = fly(borders(), 0.15f, 30.0f, -2.0f);
    EXPECT_TRUE(f.whole) << "neither border touched";
    EXPECT_GT(f.lowestFuel, 20) << "taps, not long presses, hold the height";
}

TEST(FlightPlanner, AGoalIsFlownForOnlyWhenItLeavesTheWayThroughWhatFollows) {
    Picture p;
    for (const Hazard& h : gate(1.5f, 2.0f, 3.9f)) p.hazards.push_back(h);
    const float through = app::pilot::chooseTarget(p, 0);
    EXPECT_GT(through, 1.4f) << "the middle of the gap, high up";
    p.goals.push_back({{-1.0f, -2.0f}, {-3.9f, 0}, 1});
    EXPECT_NEAR(app::pilot::chooseTarget(p, 0), through, 1e-4f) << "a crystal low down just before a high gate is let go";
    p.goals.push_back({{0.8f, 1.8f}, {-3.9f, 0}, 1});
    EXPECT_NEAR(app::pilot::chooseTarget(p, 0), 1.8f, 1e-4f) << "one in the way through is taken";
    p.hazards.clear();
    EXPECT_NEAR(app::pilot::chooseTarget(p, 0), -2.0f, 1e-4f) << "with nothing ahead the nearest crystal is worth it";
}

}  // namespace
