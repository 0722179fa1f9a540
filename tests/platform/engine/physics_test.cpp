// Physics as the game relies on it: bodies under gravity and a one-step thrust, the simulation
// switch, trigger contacts in every pairing of body kinds, child parts with their own tags,
// removed and hidden objects, the magnet, changes made from inside a contact, and the demo scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/physics_demo.hpp"
#include "platform/engine/physics_geometry.hpp"
#include "platform/engine/scene.hpp"

namespace {

using eng::BodyType;
using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using eng::Vec3;

// The length of one physics step. The demo test's 225 steps for 4.5 s make it 0.02 s, which the
// worked numbers below use.
constexpr float kStep = eng::Time::kFixedStep;
// Kept as a positive size, so the formulas below subtract it. Rows that use the world's default
// gravity expect exactly this pull downward.
constexpr float kG = 9.81f;

// One engine with one scene; a frame of kStep runs exactly one physics step.
struct World {
    eng::Engine engine;
    // The scene is loaded by the time the constructor returns, so a test can look up objects and
    // change them before the first step.
    explicit World(std::function<void(Scene&)> build) {
        engine.scenes().add("physics", std::move(build));
        engine.scenes().load(0);
    }
    Scene& scene() { return engine.scene(); }
    // One step to a frame means that updates, starts and end-of-frame removals happen between any
    // two steps. Tests that need several steps with none of that in between call `engine.frame(3 *
    // kStep)` instead.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    // For objects that must exist. Where an object may rightly be gone, the tests call
    // `findByName` themselves and compare with null.
    GameObject& get(std::string_view name) {
        GameObject* o = scene().findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

// Writes down every contact its object's shapes begin.
class Hits : public eng::Component {
public:
    // The tag is copied as text so that it can still be read once the other object is gone. The
    // pointer is there to be compared with a known object, not to be followed.
    struct Hit {
        std::string tag;
        GameObject* object;
        Vec3 position;
        std::uint64_t frame;
    };
    std::vector<Hit> hits;
    void onTriggerEnter(const eng::Contact& c) override { hits.push_back({c.tag, &c.object, c.position, time().frameCount()}); }
};

// The object must carry a `Hits`, as everything made by `thing` does.
int hitCount(GameObject& o) { return static_cast<int>(o.get<Hits>()->hits.size()); }

// Moves its object by code at a fixed velocity for `seconds`, then (if asked) back again.
class Mover : public eng::Component {
public:
    Mover(Vec2 velocity, float seconds, bool andBack = false) : m_velocity(velocity), m_seconds(seconds), m_back(andBack) {}
    // Runs once a frame and writes the world place directly, without giving any body a velocity,
    // so physics sees the object moved by code. The way back takes as long as the way out and ends
    // where it began.
    void update() override {
        const float dt = time().delta();
        m_t += dt;
        Vec2 v{0, 0};
        // The small slack absorbs the rounding of the summed time. After 50 frames of 0.02 the sum
        // may lie a hair above 1, and without the slack the last frame of the leg could be lost.
        if (m_t <= m_seconds + 1e-5f)
            v = m_velocity;
        else if (m_back && m_t <= 2 * m_seconds + 1e-5f)
            v = m_velocity * -1;
        const Vec3 p = gameObject().position();
        gameObject().setPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
    }

private:
    Vec2 m_velocity;
    float m_seconds;
    bool m_back;
    float m_t = 0;
};

// `None` means a shape with no Rigidbody2D on its object, which the tests treat as a case of its
// own beside the three body types.
enum class Body { None, Dynamic, Kinematic, Static };

const char* nameOf(Body b) {
    switch (b) {
        case Body::None: return "no body";
        case Body::Dynamic: return "dynamic";
        case Body::Kinematic: return "kinematic";
        case Body::Static: return "static";
    }
    return "?";
}

// An object with a circle shape, an optional body, and a Hits recorder.
GameObject& thing(Scene& s, const std::string& name, const std::string& tag, Vec3 at, Body body, bool trigger,
                  float radius = 0.5f, GameObject* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    o.setTag(tag);
    // Set after the parent is given and as a world place, so `at` means the same point with or
    // without a parent.
    o.setPosition(at);
    if (body != Body::None) {
        auto& rb = o.add<eng::Rigidbody2D>();
        rb.bodyType = body == Body::Dynamic ? BodyType::Dynamic : body == Body::Kinematic ? BodyType::Kinematic : BodyType::Static;
    }
    o.add<eng::CircleCollider2D>(radius).isTrigger = trigger;
    o.add<Hits>();
    return o;
}

// --- bodies ---------------------------------------------------------------------------------------

TEST(PhysicsBodies, FallUnderTheWorldsGravityOnlyWhenDynamicAndTimeRuns) {
    // Semi-implicit Euler: after n steps a body falling from rest has dropped g dt^2 n(n+1)/2.
    const float drop10 = kG * kStep * kStep * 55;
    // Each row changes one thing against the first: the body type, the gravity scale, the world's
    // gravity or the time scale. Zero is expected wherever gravity must not act.
    struct Row {
        const char* what;
        BodyType type;
        float gravityScale;
        Vec2 gravity;
        float timeScale;
        float expectY;
    };
    for (const Row r : {Row{"dynamic", BodyType::Dynamic, 1, eng::PhysicsWorld::kDefaultGravity, 1, -drop10},
                        Row{"dynamic, half gravity", BodyType::Dynamic, 0.5f, eng::PhysicsWorld::kDefaultGravity, 1, -drop10 / 2},
                        Row{"dynamic, world gravity up", BodyType::Dynamic, 1, {0, kG}, 1, drop10},
                        Row{"dynamic, no gravity scale", BodyType::Dynamic, 0, eng::PhysicsWorld::kDefaultGravity, 1, 0},
                        Row{"kinematic", BodyType::Kinematic, 1, eng::PhysicsWorld::kDefaultGravity, 1, 0},
                        Row{"static", BodyType::Static, 1, eng::PhysicsWorld::kDefaultGravity, 1, 0},
                        Row{"dynamic, frozen game", BodyType::Dynamic, 1, eng::PhysicsWorld::kDefaultGravity, 0, 0}}) {
        World w([&](Scene& s) {
            s.physics().setGravity(r.gravity);
            auto& o = s.create("Body");
            auto& rb = o.add<eng::Rigidbody2D>();
            rb.bodyType = r.type;
            rb.gravityScale = r.gravityScale;
            o.add<eng::BoxCollider2D>();
        });
        // At a time scale of 0 the frames still run but no game time passes, so the body must stay
        // at its height.
        w.engine.time().setTimeScale(r.timeScale);
        // Ten steps make the sum 1 + 2 + ... + 10 = 55, so the drop is 9.81 * 0.0004 * 55, about
        // 0.216. Moving each body before updating its speed would give a sum of 45 and fail.
        w.steps(10);
        EXPECT_NEAR(w.get("Body").position().y, r.expectY, 1e-5f) << r.what;
        EXPECT_FLOAT_EQ(w.get("Body").position().x, 0) << r.what;
    }
}

// Zeroes the velocity and adds a force in the first fixed step, as one thrust step does.
class Thrust : public eng::Component {
public:
    explicit Thrust(float force) : m_force(force) {}
    // Fixed updates run before the physics step of the same tick, so the force is used up by the
    // step that follows. The flag keeps later ticks from pushing again, which the second half of
    // the test depends on.
    void fixedUpdate() override {
        if (m_done) return;
        m_done = true;
        auto* rb = gameObject().get<eng::Rigidbody2D>();
        rb->setVelocity({0, 0});
        rb->addForce({0, m_force});
    }

private:
    float m_force;
    bool m_done = false;
};

// The rows vary mass, gravity scale and drag together, because the force is divided by the mass
// while gravity is not.
TEST(PhysicsBodies, AForceActsOverOneStepOnlyAndAddsForceTimesStepOverMass) {
    struct Row {
        float mass, gravityScale, drag;
    };
    for (const Row r : {Row{1, 1, 0}, Row{1, 0.9f, 0.6f}, Row{2, 1.5f, 0}, Row{0.5f, 0, 3}}) {
        World w([&](Scene& s) {
            auto& craft = s.create("Craft");
            auto& rb = craft.add<eng::Rigidbody2D>();
            rb.mass = r.mass;
            rb.gravityScale = r.gravityScale;
            rb.linearDrag = r.drag;
            rb.freezeRotation = true;
            rb.setVelocity({1.5f, -4});  // the thrust step must start from rest
            craft.add<eng::CircleCollider2D>(0.3f);
            craft.add<Thrust>(150.0f);
        });
        // Drag divides the new speed instead of subtracting from it. A drag of 0.6 leaves 1 /
        // 1.012 of the speed, and even a very large drag could not turn the speed around.
        const float damp = 1 / (1 + kStep * r.drag);
        // For mass 1 without drag this is (150 - 9.81) * 0.02 = 2.8038. For mass 0.5, no gravity
        // and drag 3 it is 300 * 0.02 / 1.06, about 5.66.
        const float v1 = (150 / r.mass - kG * r.gravityScale) * kStep * damp;
        w.steps(1);
        auto* rb = w.get("Craft").get<eng::Rigidbody2D>();
        const std::string row = "mass " + std::to_string(r.mass) + ", gravity scale " + std::to_string(r.gravityScale) +
                                ", drag " + std::to_string(r.drag);
        EXPECT_NEAR(rb->velocity().y, v1, 1e-4f) << row;
        EXPECT_FLOAT_EQ(rb->velocity().x, 0) << row;
        // The place moves by the speed after the force, not the one before, so the first step
        // already covers 2.8038 * 0.02, about 0.056.
        EXPECT_NEAR(w.get("Craft").position().y, v1 * kStep, 1e-5f) << row;
        // The next step has no force left in it: only gravity and drag.
        w.steps(1);
        // In the first row the speed drops by 9.81 * 0.02 = 0.1962 to 2.6076. A force that was not
        // cleared would add another 3 instead.
        EXPECT_NEAR(rb->velocity().y, (v1 - kG * r.gravityScale * kStep) * damp, 1e-4f) << row;
    }
}

TEST(PhysicsBodies, CodeMovingAnObjectMovesItsBodyAndKeepsItsVelocity) {
    World w([](Scene& s) {
        auto& holder = s.create("Holder");
        auto& o = s.create("Body", &holder);
        o.add<eng::Rigidbody2D>();
        o.add<eng::BoxCollider2D>();
    });
    w.steps(10);
    auto& body = w.get("Body");
    // Ten steps of falling give about -1.962. The test needs a speed other than zero, or a move
    // that wiped the velocity would go unnoticed.
    const float v = body.get<eng::Rigidbody2D>()->velocity().y;
    body.setPosition({3, 5, 0});
    w.steps(1);
    EXPECT_FLOAT_EQ(body.position().x, 3);
    // The step after the move starts at the new height with the old speed: -1.962 - 0.1962 =
    // -2.1582, so the body ends 0.043 below 5.
    EXPECT_NEAR(body.position().y, 5 + (v - kG * kStep) * kStep, 1e-5f);
    EXPECT_NEAR(body.get<eng::Rigidbody2D>()->velocity().y, v - kG * kStep, 1e-5f);
    // Moving the parent moves the body too.
    w.get("Holder").setPosition({-2, 0, 0});
    w.steps(1);
    // The body kept a local x of 3 under a holder at 0. With the holder at -2 that is 1 in the
    // world, and the body must follow although nothing was called on it.
    EXPECT_NEAR(body.position().x, 1, 1e-5f);
}

TEST(PhysicsBodies, ABodyTurnsWithItsContactsUnlessItsRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        World w([&](Scene& s) {
            auto& floor = s.create("Floor");
            floor.setPosition({0, -0.5f, 0});
            floor.add<eng::Rigidbody2D>().bodyType = BodyType::Static;
            floor.add<eng::BoxCollider2D>(Vec2{20, 1});
            auto& box = s.create("Box");
            box.setPosition({0, 2, 0});
            // The box starts tilted, so it lands on a corner and the contact turns it. Dropped
            // flat, it would give the same angle whether or not rotation was frozen.
            box.setRotation(30);
            box.add<eng::Rigidbody2D>().freezeRotation = frozen;
            box.add<eng::BoxCollider2D>();
        });
        // Three seconds, which is enough for the fall from a height of 2 and for the rocking to
        // die down.
        w.steps(150);
        const float r = w.get("Box").rotation();
        if (frozen) {
            EXPECT_FLOAT_EQ(r, 30);
        } else {
            // The distance to the nearest quarter turn, since any of the four faces may end up
            // below: 89.6 gives 0.4, and so does 0.4.
            const float offFlat = std::fabs(std::remainder(r, 90.0f));
            EXPECT_LT(offFlat, 1.0f) << "a dropped box settles on a face, at " << r;
        }
        // The bound fits both runs. A box of side 1 rests with its centre at 0.5 when flat, and at
        // 0.5 * (cos 30 + sin 30), about 0.68, when held at 30 degrees.
        EXPECT_LT(w.get("Box").position().y, 0.8f) << "it lies on the floor";
    }
}

TEST(PhysicsBodies, ShapesOnChildObjectsBelongToTheNearestBodyAbove) {
    World w([](Scene& s) {
        auto& floor = s.create("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<eng::Rigidbody2D>().bodyType = BodyType::Static;
        floor.add<eng::BoxCollider2D>(Vec2{20, 1});
        auto& crate = s.create("Crate");
        crate.setPosition({0, 2, 0});
        crate.add<eng::Rigidbody2D>().freezeRotation = true;
        auto& foot = s.create("Foot", &crate);
        foot.setLocalPosition({0, -0.5f, 0});
        // The crate has a body and no shape, the foot a shape and no body. Only if the foot's box
        // joins the crate's body does the crate stop at the floor.
        foot.add<eng::BoxCollider2D>(Vec2{1, 0.2f});
    });
    w.steps(150);
    // The crate rests on its child's box: 0.5 above the foot, whose bottom is on the floor.
    EXPECT_NEAR(w.get("Crate").position().y, 0.6f, 0.03f);
    // The foot is 0.2 high, so its centre rests at 0.1. The tolerance leaves room for resting
    // shapes to overlap or stand apart slightly.
    EXPECT_NEAR(w.get("Foot").position().y, 0.1f, 0.03f);
}

TEST(PhysicsBodies, RunsTheSameWayTwice) {
    auto build = [](Scene& s) {
        auto& floor = s.create("Floor");
        floor.add<eng::Rigidbody2D>().bodyType = BodyType::Static;
        // The floor sinks to -0.6 in the middle, which draws the bodies together so that they hit
        // each other as well as the floor. Its outline is concave, so the splitting into pieces is
        // repeated too.
        floor.add<eng::PolygonCollider2D>(std::vector<Vec2>{{-6, -1}, {6, -1}, {6, 0}, {0, -0.6f}, {-6, 0}});
        for (int i = 0; i < 6; ++i) {
            auto& b = s.create("B" + std::to_string(i));
            b.setPosition({-2.5f + i, 1.0f + 0.7f * i, 0});
            b.setRotation(13.0f * i);
            b.add<eng::Rigidbody2D>().mass = 1 + 0.3f * i;
            if (i % 2) b.add<eng::BoxCollider2D>(Vec2{0.6f, 0.4f});
            else b.add<eng::CircleCollider2D>(0.3f);
        }
    };
    World a(build), b(build);
    // The worlds run one after the other while both exist, so state shared between them would show
    // up as a difference.
    a.steps(300);
    b.steps(300);
    for (int i = 0; i < 6; ++i) {
        const std::string n = "B" + std::to_string(i);
        // Compared exactly, not within a tolerance: even a difference in the last bit would show
        // that the two runs took different paths.
        EXPECT_EQ(a.get(n).position(), b.get(n).position()) << n;
        EXPECT_EQ(a.get(n).rotation(), b.get(n).rotation()) << n;
    }
}

// --- the simulation switch ------------------------------------------------------------------------

TEST(PhysicsSimulation, OffMeansNoMotionAndNoContactsAndNothingStaleWhenSwitchedOn) {
    // Gravity is left on, so a craft that was still simulated would fall. The rock crosses at 6
    // units a second and, with two radii of 0.3, overlaps the craft from about 0.4 s to 0.6 s.
    World w([](Scene& s) {
        thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f).get<eng::Rigidbody2D>()->setSimulated(false);
        // Sweeps through the craft and out again within the first second.
        thing(s, "Rock", "DeadZone", {-3, 0, 0}, Body::None, true, 0.3f).add<Mover>(Vec2{6, 0}, 1.0f);
    });
    auto& craft = w.get("Craft");
    auto& rock = w.get("Rock");
    w.steps(60);
    EXPECT_EQ(craft.position(), (Vec3{0, 0, 0})) << "a body with the simulation off hangs still";
    EXPECT_EQ(hitCount(craft), 0);
    EXPECT_EQ(hitCount(rock), 0);

    // By now the rock has come to rest at x = 3, far out of reach. A contact reported from here on
    // could only be one remembered from the time the simulation was off.
    craft.get<eng::Rigidbody2D>()->setSimulated(true);
    w.steps(5);
    EXPECT_EQ(hitCount(craft), 0) << "what passed while the simulation was off is not reported later";
    EXPECT_LT(craft.position().y, 0) << "switched on, it falls";

    // Moved by code while off, it starts from there when switched on again.
    craft.get<eng::Rigidbody2D>()->setSimulated(false);
    craft.setPosition({5, 5, 0});
    // The craft picked up speed in the five steps it fell. Clearing it makes the height after the
    // next switch-on depend on one step of gravity alone.
    craft.get<eng::Rigidbody2D>()->setVelocity({0, 0});
    w.steps(3);
    EXPECT_EQ(craft.position(), (Vec3{5, 5, 0}));
    craft.get<eng::Rigidbody2D>()->setSimulated(true);
    w.steps(1);
    EXPECT_FLOAT_EQ(craft.position().x, 5);
    // One step from rest drops 9.81 * 0.0004, about 0.0039. Falling from the old place or with the
    // old speed would miss this by far more than the tolerance.
    EXPECT_NEAR(craft.position().y, 5 - kG * kStep * kStep, 1e-5f);
}

TEST(PhysicsSimulation, SwitchedOnOverATriggerItMeetsItOnceAnew) {
    World w([](Scene& s) {
        s.physics().setGravity({0, 0});
        // The circles are 0.2 apart with radii that add up to 0.6, so they overlap from the start
        // and nothing has to move for them to meet.
        thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f).get<eng::Rigidbody2D>()->setSimulated(false);
        thing(s, "Crystal", "CrystalZone", {0.2f, 0, 0}, Body::None, true, 0.3f);
    });
    auto& craft = w.get("Craft");
    w.steps(10);
    EXPECT_EQ(hitCount(craft), 0);
    craft.get<eng::Rigidbody2D>()->setSimulated(true);
    w.steps(10);
    // Ten steps of unbroken overlap make one contact: a contact is reported when it begins, not
    // while it lasts. Asserted, because the next line reads the first entry.
    ASSERT_EQ(hitCount(craft), 1);
    EXPECT_EQ(craft.get<Hits>()->hits[0].tag, "CrystalZone");
    EXPECT_EQ(hitCount(w.get("Crystal")), 1);
}

// --- contacts -------------------------------------------------------------------------------------

TEST(PhysicsContacts, AMovingShapeReportsEachPassOnceToBothSidesInEveryPairing) {
    struct Row {
        Body craft;
        bool craftTrigger;
        Body mover;
        bool moverTrigger;
        bool underParent;  // the mover's shape sits on a child of the object code moves
        int passes;        // reported passes; two solid shapes report nothing
    };
    // The rule behind the last column: a pair reports if at least one of its shapes is a trigger,
    // whatever the body kinds. This includes pairs that a simulation might skip, such as two
    // kinematic bodies, or a static one and a shape without a body.
    const Row rows[] = {
        {Body::Dynamic, true, Body::None, true, false, 2},        // the craft and an enemy
        {Body::Dynamic, true, Body::None, false, false, 2},       // the craft and a solid obstacle part
        {Body::Dynamic, false, Body::None, true, false, 2},       // a solid craft and a trigger
        {Body::Dynamic, true, Body::Kinematic, true, false, 2},   // the craft and a portal with a body
        {Body::Dynamic, true, Body::None, true, true, 2},         // a part of a column moved as a whole
        {Body::Kinematic, true, Body::None, true, false, 2},      // a rocket and an enemy
        {Body::Kinematic, true, Body::Kinematic, true, false, 2},
        {Body::Kinematic, true, Body::None, false, false, 2},
        {Body::Static, true, Body::None, true, false, 2},         // a border and an enemy
        {Body::Static, false, Body::Kinematic, true, false, 2},
        {Body::None, true, Body::None, false, false, 2},
        {Body::None, true, Body::Static, true, true, 2},
        {Body::Kinematic, false, Body::None, false, false, 0},
        {Body::Static, false, Body::None, false, false, 0},
    };
    for (const Row& r : rows) {
        World w([&](Scene& s) {
            s.physics().setGravity({0, 0});
            thing(s, "Craft", "PlayerObject", {0, 0, 0}, r.craft, r.craftTrigger);
            // Three units a second from x = -3 to +3 and back: it overlaps the craft for a third of
            // a second on each pass, so a pair that went on reporting would show.
            GameObject* moved = &s.create("Carrier");
            moved->setPosition({-3, 0, 0});
            // A null `moved` serves twice: `thing` then makes the mob without a parent, and the
            // mover goes on the mob itself instead of the carrier.
            if (!r.underParent) moved = nullptr;
            GameObject& m = thing(s, "Mob", "Mob", {-3, 0, 0}, r.mover, r.moverTrigger, 0.5f, moved);
            (moved ? *moved : m).add<Mover>(Vec2{3, 0}, 2.0f, true);
        });
        // 4.2 s, a little more than the 4 s the mover travels, so the second pass is over when the
        // hits are counted.
        w.steps(210);
        const std::string row = std::string(nameOf(r.craft)) + (r.craftTrigger ? " trigger" : " solid") + " with " +
                                nameOf(r.mover) + (r.moverTrigger ? " trigger" : " solid") + (r.underParent ? " on a child" : "");
        auto& craft = w.get("Craft");
        auto& mob = w.get("Mob");
        // Asserted, not just expected, because the checks below index the second hit.
        ASSERT_EQ(hitCount(craft), r.passes) << row;
        ASSERT_EQ(hitCount(mob), r.passes) << row;
        for (const auto& h : craft.get<Hits>()->hits) {
            EXPECT_EQ(h.tag, "Mob") << row;
            EXPECT_EQ(h.object, &mob) << row;
            EXPECT_LT(std::fabs(h.position.x), 1.02f) << row << ": reported where the shapes meet";
        }
        for (const auto& h : mob.get<Hits>()->hits) {
            EXPECT_EQ(h.tag, "PlayerObject") << row;
            EXPECT_EQ(h.object, &craft) << row;
        }
        if (r.passes == 2) {
            // The radii add up to 1, so the passes begin near x = -1 on the way out and x = 1 on
            // the way back, roughly 100 frames apart. A repeat within one pass would come sooner
            // than 50 frames.
            EXPECT_GT(craft.get<Hits>()->hits[1].frame, craft.get<Hits>()->hits[0].frame + 50) << row;
        }
    }
}

// A pair is followed as long as one side hears it: whichever side, body kind and shape kind that
// is, the side that hears gets each pass once; a pair nobody hears costs the step nothing.
TEST(PhysicsContacts, APairIsFollowedWhileEitherSideHearsIt) {
    // Here just one of the two objects has a component that listens, unlike the test above, where
    // both record. What the quiet side is must not decide whether the other one is told.
    struct Row {
        Body hearer;
        bool hearerTrigger;
        Body quiet;
        bool quietTrigger;
        bool quietMoves;  // else the one that hears moves
    };
    const Row rows[] = {
        {Body::Static, false, Body::Kinematic, true, true},   // a wall that hears a portal pass
        {Body::Static, false, Body::None, true, true},
        {Body::Static, true, Body::None, true, true},         // a border and an obstacle
        {Body::Kinematic, true, Body::None, true, true},      // a rocket and an enemy
        {Body::None, true, Body::Kinematic, true, false},
        {Body::None, false, Body::None, true, true},          // a solid part and a trigger
        {Body::None, true, Body::Dynamic, true, true},
        {Body::Dynamic, true, Body::None, true, true},        // the craft and a crystal
        {Body::None, true, Body::None, true, false},
    };
    for (const Row& r : rows) {
        World w([&](Scene& s) {
            s.physics().setGravity({0, 0});
            GameObject& hearer = thing(s, "Hearer", "Hearer", {0, 0, 0}, r.hearer, r.hearerTrigger);
            // Built by hand instead of with `thing`, which would add a `Hits` and so make this
            // side listen as well.
            GameObject& quiet = s.create("Quiet");
            quiet.setTag("Quiet");
            quiet.setPosition({-3, 0, 0});
            if (r.quiet != Body::None)
                quiet.add<eng::Rigidbody2D>().bodyType = r.quiet == Body::Dynamic ? BodyType::Dynamic
                                                         : r.quiet == Body::Kinematic ? BodyType::Kinematic
                                                                                      : BodyType::Static;
            quiet.add<eng::CircleCollider2D>(0.5f).isTrigger = r.quietTrigger;
            // Whichever object moves has to start at x = -3 with the other at the origin, because
            // the mover always goes right first and then back.
            if (!r.quietMoves) {
                hearer.setPosition({-3, 0, 0});
                quiet.setPosition({0, 0, 0});
            }
            (r.quietMoves ? quiet : hearer).add<Mover>(Vec2{3, 0}, 2.0f, true);
        });
        w.steps(210);
        const std::string row = std::string(nameOf(r.hearer)) + (r.hearerTrigger ? " trigger" : " solid") + " hears " +
                                nameOf(r.quiet) + (r.quietTrigger ? " trigger" : " solid") +
                                (r.quietMoves ? ", which moves" : ", moving itself");
        // One hit for the way out and one for the way back, as in the test with two listeners.
        ASSERT_EQ(hitCount(w.get("Hearer")), 2) << row;
        for (const auto& h : w.get("Hearer").get<Hits>()->hits) EXPECT_EQ(h.tag, "Quiet") << row;
    }
}

TEST(PhysicsContacts, APairNobodyHearsIsNotFollowedUntilOneSideStartsHearing) {
    World w([](Scene& s) {
        s.physics().setGravity({0, 0});
        // Both circles are made at the origin and overlap from the first step, so only the lack of
        // a listener can keep the count of contacts at zero.
        for (const char* name : {"Rock", "Column"}) {
            GameObject& o = s.create(name);
            o.setTag(name);
            o.add<eng::CircleCollider2D>(0.5f).isTrigger = true;
        }
    });
    w.steps(3);
    EXPECT_EQ(w.scene().physics().contactCount(), 0u) << "two overlapping shapes nobody hears";
    // The rock's first hearing component puts its shapes in anew: what they touch then begins.
    w.get("Rock").add<Hits>();
    w.steps(5);
    // The pair is now followed, although only the rock listens and the column still has no such
    // component.
    EXPECT_EQ(w.scene().physics().contactCount(), 1u);
    ASSERT_EQ(hitCount(w.get("Rock")), 1) << "touched once, however long the pair stays touching";
    EXPECT_EQ(w.get("Rock").get<Hits>()->hits[0].tag, "Column");
}

TEST(PhysicsContacts, AChildPartReportsItsOwnTagAndObjectNotItsParents) {
    for (bool rootBody : {false, true}) {
        World w([&](Scene& s) {
            s.physics().setGravity({0, 0});
            // The craft is level with the spike and 2 above the gem. The spike runs into it after
            // about a second, while the gem's top edge at -0.75 stays well below the craft's
            // lowest point at 0.7.
            thing(s, "Craft", "PlayerObject", {0, 1, 0}, Body::Dynamic, true, 0.3f);
            auto& column = s.create("Column");
            column.setTag("Asteroid");
            column.setPosition({4, 0, 0});
            // With a body on the column, both parts belong to that one body. Contacts must still
            // name the part that was touched, or a gem and a spike on the same column could not be
            // told apart.
            if (rootBody) column.add<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
            // This recorder must stay empty: a contact goes to the object that carries the shape
            // and is not passed up to its parent.
            column.add<Hits>();
            column.add<Mover>(Vec2{-4, 0}, 2.0f);
            auto& spike = s.create("Spike", &column);
            spike.setTag("DeadZone");
            spike.setLocalPosition({0, 1, 0});
            spike.add<eng::BoxCollider2D>(Vec2{0.5f, 0.5f}).isTrigger = true;
            spike.add<Hits>();
            auto& gem = s.create("Gem", &column);
            gem.setTag("CrystalZone");
            gem.setLocalPosition({0, -1, 0});
            gem.add<eng::BoxCollider2D>(Vec2{0.5f, 0.5f}).isTrigger = true;
            gem.add<Hits>();
        });
        w.steps(120);
        const char* row = rootBody ? "column with a kinematic body" : "column without a body";
        auto& craft = w.get("Craft");
        ASSERT_EQ(hitCount(craft), 1) << row;
        EXPECT_EQ(craft.get<Hits>()->hits[0].tag, "DeadZone") << row;
        EXPECT_EQ(craft.get<Hits>()->hits[0].object, &w.get("Spike")) << row;
        EXPECT_EQ(hitCount(w.get("Spike")), 1) << row;
        EXPECT_EQ(hitCount(w.get("Column")), 0) << row << ": the parent carries no shape";
        EXPECT_EQ(hitCount(w.get("Gem")), 0) << row;
    }
}

TEST(PhysicsContacts, ShapesScaleWithTheirObjectAndFollowChangesMadeAtRunTime) {
    // A probe sits 1.2 from the shape's object; each row either reaches it or not.
    struct Row {
        // The probe has a radius of 0.05, so a shape reaches it if it extends at least 1.15 to the
        // right. A circle of 0.5 does so when scaled by 3 (1.5) or shifted by 0.8 (1.3), and a box
        // of width 1 when scaled by 2.5 (1.25).
        const char* what;
        std::function<void(GameObject&)> shape;
        bool reaches;
    };
    const Row rows[] = {
        {"circle of 0.5", [](GameObject& o) { o.add<eng::CircleCollider2D>(0.5f); }, false},
        {"circle of 0.5 on an object scaled 3 in x", [](GameObject& o) {
             // Scaled unevenly, the circle stays a circle and has to take the larger factor: 0.5 *
             // 3 = 1.5 reaches the probe, while the mean of 3 and 1 would give 1.0 and fall short.
             o.setLocalScale({3, 1});
             o.add<eng::CircleCollider2D>(0.5f);
         }, true},
        {"circle of 0.5 under a parent scaled 3", [](GameObject& o) {
             o.parent()->setLocalScale({3, 3});
             o.add<eng::CircleCollider2D>(0.5f);
         }, true},
        {"circle offset toward the probe", [](GameObject& o) { o.add<eng::CircleCollider2D>(0.5f).offset = {0.8f, 0}; }, true},
        {"box 1 wide on a child of a body scaled 3", [](GameObject& o) {
             o.parent()->add<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
             o.parent()->setLocalScale({3, 3});
             o.add<eng::BoxCollider2D>(Vec2{1, 1});
         }, true},
        {"circle of 0.5 on a child of a body scaled 3", [](GameObject& o) {
             o.parent()->add<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
             o.parent()->setLocalScale({3, 3});
             o.add<eng::CircleCollider2D>(0.5f);
         }, true},
        {"box on a child 1 below a body turned 90 degrees", [](GameObject& o) {
             o.parent()->add<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
             o.parent()->setRotation(90);
             o.setLocalPosition({0, -1, 0});  // turned with its parent, it lies 1 toward the probe
             o.add<eng::BoxCollider2D>(Vec2{0.5f, 0.5f});
         }, true},
        {"box 1 wide", [](GameObject& o) { o.add<eng::BoxCollider2D>(Vec2{1, 1}); }, false},
        {"box 1 wide, scaled 2.5 in x", [](GameObject& o) {
             o.setLocalScale({2.5f, 1});
             o.add<eng::BoxCollider2D>(Vec2{1, 1});
         }, true},
        {"box 1 wide, turned 90 degrees, scaled 2.5 in x", [](GameObject& o) {
             o.setLocalScale({2.5f, 1});
             // The scale applies along the object's own axes before the turn, so the long side now
             // points up and only 0.5 is left toward the probe.
             o.setRotation(90);
             o.add<eng::BoxCollider2D>(Vec2{1, 1});
         }, false},
        {"box scaled to nothing", [](GameObject& o) {
             // A box with no area is no error: it is left out of the world and touches nothing.
             o.setLocalScale({0, 0});
             o.add<eng::BoxCollider2D>(Vec2{5, 5});
         }, false},
    };
    for (const Row& r : rows) {
        World w([&](Scene& s) {
            s.physics().setGravity({0, 0});
            auto& holder = s.create("Holder");
            auto& o = s.create("Shape", &holder);
            o.setTag("Shape");
            r.shape(o);
            // Set through the base class, since the rows add different kinds of shape, and before
            // the first step.
            o.get<eng::Collider2D>()->isTrigger = true;
            thing(s, "Probe", "Probe", {1.2f, 0, 0}, Body::Dynamic, true, 0.05f);
        });
        w.steps(3);
        EXPECT_EQ(hitCount(w.get("Probe")), r.reaches ? 1 : 0) << r.what;
    }

    // A radius set by code takes effect at the next step.
    World w([](Scene& s) {
        s.physics().setGravity({0, 0});
        s.create("Shape").add<eng::CircleCollider2D>(0.5f).isTrigger = true;
        thing(s, "Probe", "Probe", {1.2f, 0, 0}, Body::Dynamic, true, 0.05f);
    });
    w.steps(3);
    EXPECT_EQ(hitCount(w.get("Probe")), 0);
    // At 1.3 the circle passes the probe's near edge at 1.15. Nothing has moved, so the new radius
    // alone has to bring the contact about within one step.
    w.get("Shape").get<eng::CircleCollider2D>()->setRadius(1.3f);
    w.steps(1);
    EXPECT_EQ(hitCount(w.get("Probe")), 1);
    // A changed size must not end the contact and begin it again, or a shape that grows a little
    // every frame would report the same neighbour each time.
    w.get("Shape").get<eng::CircleCollider2D>()->setRadius(1.4f);
    w.steps(3);
    EXPECT_EQ(hitCount(w.get("Probe")), 1) << "growing around what it already touches reports nothing new";
}

TEST(PhysicsContacts, ShapesFollowChangesMadeAboveThemAfterStepsAtRest) {
    // A trigger circle of 0.5 on "Shape", under "Holder" under "Root", all at rest at the origin
    // for a few steps, short of a probe at 1.2; then one change above the shape brings it there.
    struct Row {
        // The text is more than a label: rows whose text contains "turned" also place the shape 1
        // below its holder, so rewording a row can change its setup.
        const char* what;
        bool holderIsBody;
        std::function<void(Scene&)> change;
    };
    // The return type is written out because a lambda would otherwise return a GameObject by value
    // instead of a reference to the one in the scene.
    const auto holder = [](Scene& s) -> GameObject& { return *s.findByName("Holder"); };
    const Row rows[] = {
        {"the holder scaled 3", false, [&](Scene& s) { holder(s).setLocalScale({3, 3}); }},
        {"the root scaled 3", false, [](Scene& s) { s.findByName("Root")->setLocalScale({3, 3}); }},
        {"the holder moved toward the probe", false, [&](Scene& s) { holder(s).setLocalPosition({0.8f, 0, 0}); }},
        {"the root slid toward the probe", false, [](Scene& s) { s.findByName("Root")->translate({0.8f, 0, 0}); }},
        {"the holder turned, its part 1 below it", false, [&](Scene& s) { holder(s).rotate(90); }},
        {"the holder put under an object by the probe", false, [&](Scene& s) { holder(s).setParent(s.findByName("Aside"), false); }},
        {"the holder, a body, scaled 3", true, [&](Scene& s) { holder(s).setLocalScale({3, 3}); }},
        {"the holder, a body, turned", true, [&](Scene& s) { holder(s).setRotation(90); }},
        {"the root above the body slid toward the probe", true, [](Scene& s) { s.findByName("Root")->translate({0.8f, 0, 0}); }},
    };
    for (const Row& r : rows) {
        World w([&](Scene& s) {
            s.physics().setGravity({0, 0});
            // An object already at x = 0.8, so that moving the holder under it with its local
            // place kept shifts the shape by 0.8. The circle then reaches 1.3.
            s.create("Aside").setPosition({0.8f, 0, 0});
            auto& root = s.create("Root");
            auto& h = s.create("Holder", &root);
            if (r.holderIsBody) h.add<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
            auto& o = s.create("Shape", &h);
            o.setTag("Shape");
            // Below its holder, so that a quarter turn puts it 1 toward the probe.
            if (std::string_view(r.what).find("turned") != std::string_view::npos) o.setLocalPosition({0, -1, 0});
            o.add<eng::CircleCollider2D>(0.5f).isTrigger = true;
            thing(s, "Probe", "Probe", {1.2f, 0, 0}, Body::Dynamic, true, 0.05f);
        });
        // These steps at rest are the point of the test. A shape that has stopped moving may be
        // passed over by the step, and a change two levels above it has to bring it back in.
        w.steps(3);
        ASSERT_EQ(hitCount(w.get("Probe")), 0) << r.what << ": out of reach at first";
        r.change(w.scene());
        w.steps(2);
        EXPECT_EQ(hitCount(w.get("Probe")), 1) << r.what;
    }
}

TEST(PhysicsContacts, AConcaveOutlineTouchesOnlyWhereItHasArea) {
    // An L: a bar along the bottom and one up the left side; its notch at the top right is empty.
    const std::vector<Vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Row {
        Vec2 probe;
        bool touches;
        float radius = 0.1f;
    };
    // The probe at (1.5, 1.5) lies in the notch but inside the convex hull of the L, whose slanted
    // edge runs along x + y = 4, so it catches a shape that was filled out. The one at (2.2, 2.2)
    // lies outside that hull and inside the bounding box.
    for (const Row r : {Row{{2.5f, 0.5f}, true}, Row{{0.5f, 2.5f}, true}, Row{{2.2f, 2.2f}, false}, Row{{1.5f, 1.5f}, false},
                        Row{{0.8f, 0.8f}, true, 1.0f}}) {  // over every piece of the L at once: still one contact
        World w([&](Scene& s) {
            s.physics().setGravity({0, 0});
            auto& l = s.create("L");
            l.setTag("L");
            l.add<eng::PolygonCollider2D>(ell).isTrigger = true;
            thing(s, "Probe", "Probe", {r.probe.x, r.probe.y, 0}, Body::Dynamic, true, r.radius);
        });
        w.steps(2);
        // The outline is simulated as several convex pieces, so the wide probe touches more than
        // one of them. The count of 1 shows that contacts are counted per shape, not per piece.
        EXPECT_EQ(hitCount(w.get("Probe")), r.touches ? 1 : 0) << "probe at " << r.probe.x << ", " << r.probe.y;
    }
}

// --- removed and hidden objects -------------------------------------------------------------------

// Writes "<who>: <other tag>" to a log the test owns, so it can be read after the object is gone.
class Tally : public eng::Component {
public:
    // Holds a reference to the caller's log, so the log must be declared before the world and
    // outlive it.
    Tally(std::string who, std::vector<std::string>& log) : m_who(std::move(who)), m_log(log) {}
    void onTriggerEnter(const eng::Contact& c) override { m_log.push_back(m_who + ": " + c.tag); }

private:
    std::string m_who;
    std::vector<std::string>& m_log;
};

// On touching an enemy: removes the enemy and itself, as a rocket does.
class Kamikaze : public eng::Component {
public:
    // The count lives outside the component, because the component is removed along with its
    // object before the test reads it.
    explicit Kamikaze(int& calls) : m_calls(calls) {}
    void onTriggerEnter(const eng::Contact& c) override {
        if (!c.object.compareTag("Mob")) return;
        ++m_calls;
        scene().destroy(c.object);
        // Removes the object whose callback is running. Neither object goes at once: removals are
        // carried out at the end of the frame, so the contact's references stay usable until the
        // callback returns.
        scene().destroy(gameObject());
    }

private:
    int& m_calls;
};

TEST(PhysicsRemoval, AnObjectRemovedDuringTheHandOutGetsNoFurtherContacts) {
    std::vector<std::string> log;
    int calls = 0;
    World w([&](Scene& s) {
        s.physics().setGravity({0, 0});
        // Both enemies overlap the rocket from the first step, and not each other: two contacts in
        // one hand-out.
        auto& rocket = thing(s, "Rocket", "Rocket", {0, 0, 0}, Body::Kinematic, true, 0.3f);
        // Components on one object hear a contact in the order they were added, so the tally
        // before the removal hears the first contact and the one after it does not.
        rocket.add<Tally>("before", log);
        rocket.add<Kamikaze>(calls);
        rocket.add<Tally>("after", log);  // comes after the removal on the same object: hears nothing
        // At 0.4 from the rocket, with radii of 0.3 each, both enemies touch it. They are 0.8
        // apart, so they do not touch each other.
        thing(s, "Mob1", "Mob", {0.4f, 0, 0}, Body::None, true, 0.3f).add<Tally>("Mob1", log);
        thing(s, "Mob2", "Mob", {-0.4f, 0, 0}, Body::None, true, 0.3f).add<Tally>("Mob2", log);
    });
    const std::size_t bodies = w.scene().physics().bodyCount();
    w.engine.frame(kStep);  // the one step and, at its end, the removals
    EXPECT_EQ(calls, 1) << "the rocket is gone after its first contact";
    EXPECT_EQ(std::count(log.begin(), log.end(), "before: Mob"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after: Mob"), 0);
    // Which enemy is handed out first is left open. The test takes whichever is left and checks
    // that one by its name.
    const auto left = w.scene().findAllWithTag("Mob");
    ASSERT_EQ(left.size(), 1u) << "one enemy survives";
    const std::string survivor = left[0]->name();
    EXPECT_EQ(std::count(log.begin(), log.end(), survivor + ": Rocket"), 0) << "no contact with a removed rocket";
    // Two bodies go: the rocket's and the enemy's. The enemy has no Rigidbody2D, so a shape
    // without one still counts as a body in the world.
    EXPECT_EQ(w.scene().physics().bodyCount(), bodies - 2) << "the removed objects' bodies left the world";
    // Further steps make sure the contact that was dropped is not handed out late.
    w.steps(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), survivor + ": Rocket"), 0);
}

// On touching a crystal: removes it, as the craft does.
class Collector : public eng::Component {
public:
    int calls = 0;
    void onTriggerEnter(const eng::Contact& c) override {
        if (!c.object.compareTag("CrystalZone")) return;
        ++calls;
        // Only the other object goes, so the craft must keep hearing about the second crystal in
        // the same hand-out.
        scene().destroy(c.object);
    }
};

TEST(PhysicsRemoval, OnceOneComponentRemovesTheOtherObjectTheRestOfItsObjectHearsNothingOfIt) {
    std::vector<std::string> log;
    World w([&](Scene& s) {
        s.physics().setGravity({0, 0});
        auto& craft = thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f);
        craft.add<Collector>();
        // Added after the collector, so its turn comes when the crystal has already been marked
        // for removal. An empty log shows that this is checked before each component, not once for
        // each contact.
        craft.add<Tally>("after", log);
        thing(s, "Crystal1", "CrystalZone", {0.4f, 0, 0}, Body::None, true, 0.2f);
        thing(s, "Crystal2", "CrystalZone", {-0.4f, 0, 0}, Body::None, true, 0.2f);
    });
    Collector* collector = w.get("Craft").get<Collector>();
    w.steps(5);
    EXPECT_EQ(collector->calls, 2) << "both crystals taken in the same step";
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_TRUE(w.scene().findAllWithTag("CrystalZone").empty());
}

// On a deadly touch: the craft's simulation stops, as at a death.
class Dies : public eng::Component {
public:
    int calls = 0;
    void onTriggerEnter(const eng::Contact& c) override {
        if (!c.object.compareTag("DeadZone")) return;
        ++calls;
        // Stops the body without removing the object. Contacts already gathered in this step but
        // not yet handed out must be dropped as well.
        gameObject().get<eng::Rigidbody2D>()->setSimulated(false);
    }
};

TEST(PhysicsRemoval, ABodyTakenOutOfTheSimulationDuringTheHandOutHearsNoMoreOfIt) {
    std::vector<std::string> log;
    World w([&](Scene& s) {
        s.physics().setGravity({0, 0});
        thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f).add<Dies>();
        // Both deadly shapes are 0.4 from the craft with radii that add up to 0.5, so they touch
        // it in the same step and the second contact is waiting when the first one stops the body.
        thing(s, "Top", "DeadZone", {0, 0.4f, 0}, Body::None, true, 0.2f).add<Tally>("Top", log);
        thing(s, "Bottom", "DeadZone", {0, -0.4f, 0}, Body::None, true, 0.2f).add<Tally>("Bottom", log);
    });
    w.steps(5);
    EXPECT_EQ(w.get("Craft").get<Dies>()->calls, 1) << "one death, however many deadly shapes it touched";
    // Which side of a contact is told first is left open: the first shape may have heard of the
    // craft before it died, or not at all. The second shape must not hear of it.
    EXPECT_LE(log.size(), 1u) << "at most the shape handed out before the death heard of the craft";
}

// Makes a newcomer with a trigger on the craft when the craft first touches something.
class Greeter : public eng::Component {
public:
    void onTriggerEnter(const eng::Contact& c) override {
        // Reacts to the gate alone, and once. Without the second test, later contacts with a gate
        // would keep adding newcomers, and the contact with the newcomer itself must not start
        // another round.
        if (!c.object.compareTag("Gate") || scene().findByName("Newcomer")) return;
        GameObject& n = scene().create("Newcomer");
        n.setTag("Newcomer");
        n.setPosition(gameObject().position());
        n.add<eng::CircleCollider2D>(0.2f).isTrigger = true;
        n.add<Hits>();
    }
};

TEST(PhysicsContacts, AComponentHearsContactsOnlyOnceItHasStarted) {
    World w([](Scene& s) {
        s.physics().setGravity({0, 0});
        thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f).add<Greeter>();
        thing(s, "Gate", "Gate", {0.3f, 0, 0}, Body::None, true, 0.2f);
    });
    // One long frame instead of three short ones, so that the newcomer is both made and met inside
    // it, before its recorder has had a chance to start.
    w.engine.frame(3 * kStep);  // the newcomer is made in the first step and met in the second
    auto& craft = w.get("Craft");
    // The craft's own recorder started long before, so it hears of the newcomer. The two sides of
    // one contact are judged separately.
    ASSERT_EQ(hitCount(craft), 2);
    EXPECT_EQ(craft.get<Hits>()->hits[1].tag, "Newcomer");
    EXPECT_EQ(hitCount(w.get("Newcomer")), 0) << "its recorder had not started when they met";
    w.steps(5);
    EXPECT_EQ(hitCount(w.get("Newcomer")), 0) << "and the pair, still touching, is not reported again";
}

// In its first fixed step, puts the rock on the craft and removes it in the same breath.
class DropAndRemove : public eng::Component {
public:
    // Runs before the step of the same tick, so the rock already lies on the craft and is marked
    // for removal when the step looks for contacts.
    void fixedUpdate() override {
        if (m_done) return;
        m_done = true;
        GameObject* rock = scene().findByName("Rock");
        rock->setPosition({0, 0, 0});
        scene().destroy(*rock);
    }

private:
    bool m_done = false;
};

TEST(PhysicsRemoval, AnObjectRemovedInThisFrameTouchesNothingInItsLaterSteps) {
    World w([](Scene& s) {
        s.physics().setGravity({0, 0});
        auto& craft = thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f);
        craft.add<DropAndRemove>();
        // With solid boxes on both objects, a rock that still took part would also push the craft,
        // which the exact comparison of its place would show.
        craft.add<eng::BoxCollider2D>(Vec2{0.4f, 0.4f});  // solid as well
        thing(s, "Rock", "DeadZone", {5, 0, 0}, Body::None, true, 0.3f).add<eng::BoxCollider2D>(Vec2{0.4f, 0.4f});
    });
    // The removal itself waits for the end of the frame, so the rock still exists during all three
    // steps. It has to be left out of them because it is marked, not because it is gone.
    w.engine.frame(3 * kStep);  // three steps in one frame, then the removal
    EXPECT_EQ(hitCount(w.get("Craft")), 0);
    EXPECT_EQ(w.get("Craft").position(), (Vec3{0, 0, 0})) << "a removed solid no longer pushes";
    EXPECT_EQ(w.scene().findByName("Rock"), nullptr);
}

TEST(PhysicsRemoval, AHiddenObjectIsOutOfTheWorldUntilShown) {
    World w([](Scene& s) {
        // Only the craft is kept from falling. The world's gravity stays on, because the ball
        // needs it to show whether it is simulated.
        thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f).get<eng::Rigidbody2D>()->gravityScale = 0;
        thing(s, "Rock", "DeadZone", {0.1f, 0, 0}, Body::None, true, 0.3f).hide();
        thing(s, "Ball", "Ball", {5, 0, 0}, Body::Dynamic, false, 0.3f).hide();
    });
    w.steps(10);
    EXPECT_EQ(hitCount(w.get("Craft")), 0);
    EXPECT_EQ(w.get("Ball").position().y, 0) << "a hidden body does not fall";
    w.get("Rock").show();
    w.get("Ball").show();
    w.steps(2);
    EXPECT_EQ(hitCount(w.get("Craft")), 1);
    EXPECT_LT(w.get("Ball").position().y, 0);
    // Hidden and shown again over the craft: it meets it anew.
    w.get("Rock").hide();
    // Steps pass while the rock is hidden, so the old contact is over by the time it is shown
    // again and a second one can begin.
    w.steps(2);
    w.get("Rock").show();
    w.steps(2);
    EXPECT_EQ(hitCount(w.get("Craft")), 2);
}

TEST(PhysicsRemoval, AnObjectKeptAcrossALoadJoinsTheNewWorldWhenShownAgain) {
    eng::Engine engine;
    engine.scenes().add("first", [](Scene& s) {
        s.physics().setGravity({0, 0});
        // The craft survives the load, but its shape was put into the first scene's physics world,
        // which does not.
        s.keepAcrossLoads(thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f));
    });
    engine.scenes().add("second", [](Scene& s) { thing(s, "Rock", "DeadZone", {0.2f, 0, 0}, Body::None, true, 0.3f); });
    engine.scenes().load(0);
    engine.frame(kStep);
    // With a scene already running, the load waits for the end of the frame, so one more frame has
    // to run before the craft is looked up in the new scene.
    engine.scenes().load(1);
    engine.frame(kStep);  // the first scene and its world go at the end of this frame
    GameObject* craft = engine.scene().findByName("Craft");
    ASSERT_NE(craft, nullptr);
    for (int i = 0; i < 3; ++i) engine.frame(kStep);
    // The craft lies 0.2 from the rock with radii that add up to 0.6, so they overlap by place.
    // Only the missing shape explains the silence.
    EXPECT_EQ(hitCount(*craft), 0) << "its shape stayed behind with the old world";
    // Hiding and showing is what enters an object's shapes into the world of the scene it is now
    // in. A kept object needs this before it can touch anything there.
    craft->hide();
    craft->show();
    for (int i = 0; i < 3; ++i) engine.frame(kStep);
    ASSERT_EQ(hitCount(*craft), 1);
    EXPECT_EQ(craft->get<Hits>()->hits[0].tag, "DeadZone");
}

// --- the magnet -----------------------------------------------------------------------------------

// The craft with its magnet: a child circle trigger of the given radius and an attractor.
void buildMagnet(Scene& s, float radius, float force) {
    s.physics().setGravity({0, 0});
    auto& craft = thing(s, "Player", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.3f);
    craft.get<eng::Rigidbody2D>()->gravityScale = 0;
    auto& magnet = s.create("Magnet", &craft);
    // The wide circle sits on a child with its own object, so what it touches is not counted as
    // touching the craft. The craft's recorder hears only its own 0.3 circle.
    magnet.add<eng::CircleCollider2D>(radius).isTrigger = true;
    auto& pull = magnet.add<eng::PointEffector2D>();
    // The sign sets the direction: below zero draws things to the centre, above zero pushes them
    // away.
    pull.forceMagnitude = force;
    pull.affectedTags = {"CrystalZone", "Big_CrystalZone"};
}

TEST(PhysicsMagnet, PullsCrystalsWhoseShapesLieInsideItsCircleAndNothingElse) {
    // Crystals are body-less circles of 0.1; the magnet reaches 0.6, so they meet it below 0.7.
    struct Row {
        const char* tag;
        Vec2 at;
        bool pulled;
    };
    const Row rows[] = {{"CrystalZone", {0.65f, 0}, true}, {"Big_CrystalZone", {0, -0.4f}, true},
                        {"CrystalZone", {-0.3f, 0.4f}, true}, {"CrystalZone", {0.75f, 0}, false},
                        {"CrystalZone", {0.5f, 0.5f}, false},  // in the circle's bounding box, not its circle
                        {"Mob", {0.4f, 0}, false},            {"Asteroid", {0, 0.5f}, false}};
    World w([&](Scene& s) {
        buildMagnet(s, 0.6f, -20);
        for (std::size_t i = 0; i < std::size(rows); ++i)
            thing(s, "C" + std::to_string(i), rows[i].tag, {rows[i].at.x, rows[i].at.y, 0}, Body::None, true, 0.1f);
    });
    // Each step its speed toward the centre grows by 20 / 1 * dt and it moves by speed * dt.
    const int n = 5;
    // The sum 1 + 2 + 3 + 4 + 5 = 15 gives 20 * 0.0004 * 15 = 0.12, so the crystal at 0.65 should
    // be at 0.53 after five steps. A crystal without a body is pulled as if its mass were 1.
    const float moved = 20 * kStep * kStep * n * (n + 1) / 2;
    w.steps(n);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const Vec3 p = w.get("C" + std::to_string(i)).position();
        const float d0 = r.at.length();
        const float d = Vec2{p.x, p.y}.length();
        // Objects with another tag or out of reach must keep their distance exactly as it was. The
        // row at (0.5, 0.5) is the tight one: its distance of 0.707 is just beyond the 0.7 limit.
        EXPECT_NEAR(d, r.pulled ? d0 - moved : d0, 1e-5f) << r.tag << " at " << r.at.x << ", " << r.at.y;
        // Straight toward the centre: the direction does not change.
        EXPECT_NEAR(p.x * r.at.y - p.y * r.at.x, 0, 1e-5f) << r.tag;
    }
    // A pulled crystal ends on the craft's centre, never beyond it.
    w.steps(60);
    // The crystal gets there after about 13 steps and is pulled for many more. Without a stop at
    // the centre, it would shoot past and swing back and forth.
    EXPECT_NEAR(w.get("C0").position().x, 0, 1e-6f);
    EXPECT_NEAR(w.get("C0").position().y, 0, 1e-6f);
}

TEST(PhysicsMagnet, ARadiusSetByCodeWidensItsReach) {
    World w([](Scene& s) {
        buildMagnet(s, 0.6f, -20);
        thing(s, "Far", "CrystalZone", {1.5f, 0, 0}, Body::None, true, 0.1f);
    });
    w.steps(5);
    EXPECT_FLOAT_EQ(w.get("Far").position().x, 1.5f);
    w.get("Magnet").get<eng::CircleCollider2D>()->setRadius(2.5f);
    w.get("Magnet").get<eng::PointEffector2D>()->forceMagnitude = -100;
    w.steps(1);
    // One step from rest at a force of 100 moves it by 100 * 0.0004 = 0.04. Any speed left from
    // the five steps out of reach would add to that.
    EXPECT_NEAR(w.get("Far").position().x, 1.5f - 100 * kStep * kStep, 1e-5f);
}

TEST(PhysicsMagnet, PullsADynamicBodyWithAForceAndPushesWhenPositive) {
    for (float force : {-20.0f, 20.0f}) {
        World w([&](Scene& s) {
            buildMagnet(s, 0.6f, force);
            auto& c = thing(s, "Crystal", "CrystalZone", {0.5f, 0, 0}, Body::Dynamic, true, 0.1f);
            // A mass other than 1, so that forgetting to divide by it would double the result: a
            // force of 20 on a mass of 2 gives a speed of 0.2 after one step.
            c.get<eng::Rigidbody2D>()->mass = 2;
        });
        w.steps(1);
        EXPECT_NEAR(w.get("Crystal").get<eng::Rigidbody2D>()->velocity().x, force / 2 * kStep, 1e-5f) << force;
    }
}

TEST(PhysicsMagnet, IsOffWhileTheCraftIsOutOfTheSimulationOrTheAttractorIsDisabled) {
    World w([](Scene& s) {
        buildMagnet(s, 0.6f, -20);
        thing(s, "Crystal", "CrystalZone", {0.5f, 0, 0}, Body::None, true, 0.1f);
    });
    auto& crystal = w.get("Crystal");
    // Only the craft's body is switched off, yet its child's circle belongs to that body and the
    // pull has to stop with it.
    w.get("Player").get<eng::Rigidbody2D>()->setSimulated(false);
    w.steps(5);
    EXPECT_FLOAT_EQ(crystal.position().x, 0.5f);
    w.get("Player").get<eng::Rigidbody2D>()->setSimulated(true);
    // The craft is back in the simulation here, so the disabled attractor is the only thing left
    // that can hold the crystal still.
    w.get("Magnet").get<eng::PointEffector2D>()->setEnabled(false);
    w.steps(5);
    EXPECT_FLOAT_EQ(crystal.position().x, 0.5f);
    w.get("Magnet").get<eng::PointEffector2D>()->setEnabled(true);
    w.steps(1);
    EXPECT_LT(crystal.position().x, 0.5f);
}

TEST(PhysicsMagnet, DrawsASlidingCrystalOntoTheCraftThatWouldOtherwiseMissIt) {
    // As in a run: crystals are body-less children of a group that code slides left. This one
    // passes 0.6 above the craft, out of reach of the craft's own 0.3 trigger.
    for (float force : {-20.0f, 0.0f}) {
        World w([&](Scene& s) {
            buildMagnet(s, 0.6f, force);
            auto& group = s.create("CrystalGroup");
            group.setPosition({3, 0, 0});
            // The group slides from x = 3 to about -3.2 and passes the craft after some 1.9 s, so
            // the pull has to add to a motion that code keeps writing to the crystal's parent.
            group.add<Mover>(Vec2{-1.56f, 0}, 4.0f);
            // The craft's 0.3 and the crystal's 0.2 reach 0.5, short of the 0.6 between their
            // paths. The magnet's 0.6 and the crystal's 0.2 reach 0.8, enough to take hold of it
            // in passing.
            thing(s, "Crystal", "CrystalZone", {3, 0.6f, 0}, Body::None, true, 0.2f, &group);
        });
        w.steps(200);
        auto& craft = w.get("Player");
        const bool caught = hitCount(craft) == 1 && craft.get<Hits>()->hits[0].tag == "CrystalZone";
        // The run without force is the control: it shows that the crystal really would miss, so
        // the catch in the other run is due to the pull.
        EXPECT_EQ(caught, force != 0) << "force " << force;
    }
}

// --- changing the world from a contact ------------------------------------------------------------

// How far down a chain of splits a piece is, and the frame it was made in.
class Piece : public eng::Component {
public:
    Piece(int gen, std::uint64_t madeIn) : generation(gen), made(madeIn) {}
    int generation;
    std::uint64_t made;
};

// Splits every piece it touches into two smaller ones on the spot (until the third generation),
// removes the piece, and, while at it, stirs the world: its own simulation off and on, its radius,
// a shape added to itself, another object hidden and shown.
class Splitter : public eng::Component {
public:
    int calls = 0;
    bool sawPieceBeforeItsNextStep = false;
    void onTriggerEnter(const eng::Contact& c) override {
        // Null for the bystander and anything else that is not a piece. Such contacts must return
        // here, or they would stir the world without being counted.
        Piece* piece = c.object.get<Piece>();
        if (!piece) return;
        ++calls;
        // Each frame of this test runs one step, so a piece met in the frame it was made in would
        // have joined the hand-out that created it.
        if (piece->made >= time().frameCount()) sawPieceBeforeItsNextStep = true;
        scene().destroy(c.object);
        // The piece is still read after its object was marked for removal, which works because the
        // object lives until the end of the frame. The third generation is not split, so the chain
        // ends.
        if (piece->generation < 3) {
            for (float side : {-0.05f, 0.05f}) {
                GameObject& p = scene().create("Piece");
                p.setPosition({c.position.x + side, c.position.y, 0});
                p.add<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
                p.add<eng::CircleCollider2D>(0.1f).isTrigger = true;
                p.add<Piece>(piece->generation + 1, time().frameCount());
            }
        }
        auto* rb = gameObject().get<eng::Rigidbody2D>();
        // Leaving and re-entering the simulation in the middle of a hand-out must neither lose the
        // contacts of the next generation nor repeat those already made.
        rb->setSimulated(false);
        rb->setSimulated(true);
        // The radius differs at every call, so each one is a real change to a shape whose contact
        // is being handed out.
        gameObject().get<eng::CircleCollider2D>()->setRadius(0.5f + 0.01f * static_cast<float>(calls));
        gameObject().add<eng::BoxCollider2D>(Vec2{0.1f, 0.1f});
        if (GameObject* other = scene().findByName("Bystander")) {
            other->hide();
            other->show();
        }
    }
};

TEST(PhysicsCallbacks, ContactsMayRemoveAndCreateBodiesAndStirTheWorld) {
    World w([](Scene& s) {
        s.physics().setGravity({0, 0});
        thing(s, "Craft", "PlayerObject", {0, 0, 0}, Body::Dynamic, true, 0.5f).add<Splitter>();
        thing(s, "Bystander", "Asteroid", {0.2f, 0.2f, 0}, Body::Kinematic, true, 0.2f);
        GameObject& first = s.create("Piece");
        first.setPosition({0.3f, 0, 0});
        first.add<eng::CircleCollider2D>(0.1f).isTrigger = true;
        first.add<Piece>(0, 0);
    });
    // The four generations need one step each, since new pieces touch from the next step on. The
    // remaining steps would reveal a piece that was met twice or left behind.
    w.steps(20);
    auto* splitter = w.get("Craft").get<Splitter>();
    EXPECT_EQ(splitter->calls, 1 + 2 + 4 + 8) << "every piece of every generation met once";
    EXPECT_FALSE(splitter->sawPieceBeforeItsNextStep) << "pieces made in a hand-out touch from the next step on";
    EXPECT_EQ(w.scene().findByName("Piece"), nullptr);
}

TEST(PhysicsCallbacksDeathTest, SteppingFromInsideAContactIsRefused) {
    class Restep : public eng::Component {
    public:
        // Steps the same world whose contact is being handed out. A nested step would change the
        // contacts the outer one is still going through.
        void onTriggerEnter(const eng::Contact&) override { scene().physics().step(kStep); }
    };
    // The statement runs in a child process, so the whole world is built inside it and nothing is
    // left over in the test program.
    EXPECT_DEATH(
        {
            World w([](Scene& s) {
                thing(s, "A", "A", {0, 0, 0}, Body::Dynamic, true).add<Restep>();
                thing(s, "B", "B", {0, 0, 0}, Body::None, true);
            });
            w.steps(2);
        },
        "PhysicsWorld::step called from a contact callback");
}

// --- bad shapes and bodies ------------------------------------------------------------------------

TEST(PhysicsDeathTest, ABadShapeOrBodyStopsWithAMessageThatNamesTheObject) {
    struct Row {
        std::function<void(GameObject&)> add;
        // Matched as a pattern against what the dying process wrote to stderr. Each text names the
        // component, the object "Bad" and the rule that was broken.
        const char* message;
    };
    const Row rows[] = {
        {[](GameObject& o) { o.add<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}); },
         "PolygonCollider2D on 'Bad': the outline crosses itself"},
        {[](GameObject& o) { o.add<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 1}}); },
         "PolygonCollider2D on 'Bad': an outline needs at least 3 distinct points"},
        {[](GameObject& o) { o.add<eng::CircleCollider2D>(-1.0f); }, "CircleCollider2D on 'Bad': radius must not be negative"},
        {[](GameObject& o) { o.add<eng::BoxCollider2D>(Vec2{1, -2}); }, "BoxCollider2D on 'Bad': size must not be negative"},
        {[](GameObject& o) { o.add<eng::Rigidbody2D>().mass = 0; }, "Rigidbody2D on 'Bad': mass must be above 0"},
    };
    for (const Row& r : rows) {
        // Building the scene and one step are both inside the statement, because it is left open
        // which of them refuses. The mass, for one, is set after its component was added and can
        // only be judged later.
        EXPECT_DEATH(
            {
                World w([&](Scene& s) { r.add(s.create("Bad")); });
                w.steps(1);
            },
            r.message);
    }
}

// --- geometry -------------------------------------------------------------------------------------

float areaOf(const std::vector<std::vector<Vec2>>& pieces) {
    // The areas are added with their sign, so a piece that ran clockwise would take its area away
    // and spoil the total.
    float sum = 0;
    for (const auto& p : pieces) sum += eng::geometry2d::twiceSignedArea(p) / 2;
    return sum;
}

TEST(PhysicsGeometry, OutlinesSplitIntoConvexPiecesTheSimulationCanHold) {
    std::vector<Vec2> circle12;
    // Points on a circle of radius 1, 30 degrees apart. The ring is convex already, so it tests
    // the limit on points in a piece, not the splitting of notches.
    for (int i = 0; i < 12; ++i) circle12.push_back(eng::rotated({1, 0}, 30.0f * i));
    struct Row {
        const char* what;
        std::vector<Vec2> outline;
        float area;
    };
    const Row rows[] = {
        {"a square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"a square running clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
        {"an L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
        {"a twelve-sided ring", circle12, 3.0f},  // 12 * sin(30 deg) / 2
        {"a square with its first point repeated at the end", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
    };
    for (const Row& r : rows) {
        std::vector<std::vector<Vec2>> pieces;
        // The function answers with a text: empty when the outline was split, otherwise the reason
        // it was refused.
        EXPECT_EQ(eng::geometry2d::convexPieces(r.outline, pieces), "") << r.what;
        // An equal total area rules out gaps, and overlaps that no gap makes up for, however the
        // outline was cut.
        EXPECT_NEAR(areaOf(pieces), r.area, 1e-4f) << r.what;
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), static_cast<std::size_t>(eng::geometry2d::kMaxPolygonPoints)) << r.what;
            EXPECT_GT(eng::geometry2d::twiceSignedArea(p), 0) << r.what << ": counter-clockwise";
        }
    }
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_THAT(eng::geometry2d::convexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, pieces), ::testing::HasSubstr("crosses itself"));
    // The repeated point counts once, so this outline has only two distinct points.
    EXPECT_THAT(eng::geometry2d::convexPieces({{0, 0}, {1, 0}, {1, 0}}, pieces), ::testing::HasSubstr("at least 3"));
}

TEST(PhysicsGeometry, AHullDropsWeldedAndCollinearPointsAndRefusesArealess) {
    Vec2 out[eng::geometry2d::kMaxPolygonPoints];
    // Six points that leave four: (0.5, 0) lies on the bottom edge, and (1, 1.001) is so close to
    // (1, 1) that the two are merged.
    const Vec2 square[] = {{0, 0}, {1, 0}, {0.5f, 0}, {1, 1}, {1, 1.001f}, {0, 1}};
    EXPECT_EQ(eng::geometry2d::convexHull(square, 6, out), 4);
    const Vec2 line[] = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(eng::geometry2d::convexHull(line, 3, out), 0);
    // The points form a proper triangle, but they are only 0.0001 apart, so merging leaves too few
    // for a shape. The answer 0 means no hull.
    const Vec2 speck[] = {{0, 0}, {0.0001f, 0}, {0, 0.0001f}};
    EXPECT_EQ(eng::geometry2d::convexHull(speck, 3, out), 0);
}

// --- the demo -------------------------------------------------------------------------------------

TEST(PhysicsDemo, TheGateIsLoggedOncePerPassOverTheBall) {
    std::vector<std::string> lines;
    // The sink keeps a reference to `lines`. The world lives in the inner block, so it is torn
    // down while the sink is still in place, and the sink is removed before `lines` goes.
    eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        World w(eng::buildPhysicsDemo);
        w.steps(225);  // 4.5 s: the gate passes over the ball at about 1 s and 3 s
        EXPECT_NEAR(w.get("Ball").position().y, -1.75f, 0.03f) << "the ball rests on the floor";
    }
    eng::setLogSink({});
    // The whole list is compared, so the ball's contact with the floor must not be logged, and
    // neither must any other line from the demo.
    EXPECT_THAT(lines, ::testing::ElementsAre("contact: Gate", "contact: Gate"));
}

}  // namespace
