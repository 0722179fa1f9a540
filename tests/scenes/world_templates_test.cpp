// The run's world templates: tags and shapes where the contact rules look for them, obstacles the
// craft can fly through at the top speed from every spawn height, a rocket that meets enemies by
// both of its kill paths, and crystals the magnet pulls in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/templates/world_templates.hpp"
#include "support/world_rig.hpp"
#include "world/destoy_when_anim_end.hpp"
#include "world/move_crystal.hpp"
#include "world/move_left.hpp"
#include "world/move_portal.hpp"
#include "world/move_up_down.hpp"
#include "world/portal_rotation.hpp"
#include "world/remove_below_screen.hpp"
#include "world/rocket.hpp"
#include "world/rocket_aim.hpp"

namespace {

using worldtest::WorldRig;

// Members are built in the order they are declared, so t has to stay above rig: the callback
// handed to rig assigns t, and declared below it t would not exist yet when that assignment ran.
struct World {
    scenes::WorldTemplates t;  // filled in while the rig builds its scene
    WorldRig rig;
    World()
        : rig({.withRun = true, .more = [this](eng::Scene& s) { t = scenes::addWorldTemplates(s, *rig.fake.prefs); }}) {
        rig.startRun();
        rig.tap->RocketBool = false;
    }
    eng::GameObject& make(const eng::Template& tmpl, eng::Vec3 at) { return rig.scene().instantiate(tmpl, at); }
};

// Visits the object itself first, then its children depth first, so a check on a root covers the
// root too. fn must not create or destroy objects inside the tree, since the loops are still
// running over the lists of children.
void walk(eng::GameObject& o, const std::function<void(eng::GameObject&)>& fn) {
    fn(o);
    for (eng::GameObject* c : o.children()) walk(*c, fn);
}

// The first collider found, box or circle, settles the answer: a trigger behind a solid one does
// not count, and an object with no collider gives false.
bool hasTrigger(const eng::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<const eng::Collider2D*>(c.get())) return col->isTrigger;
    return false;
}

TEST(WorldTemplates, ObstaclesAreTaggedAsteroidWithEveryDeadlyPartItsOwnShapeAndSprite) {
    World w;
    ASSERT_GE(w.t.obstacles.size(), 8u);
    for (const eng::Template* tmpl : w.t.obstacles) {
        SCOPED_TRACE(tmpl->name);
        eng::GameObject& root = w.make(*tmpl, {30, 0, 0});
        EXPECT_EQ(root.tag(), "Asteroid");
        int deadly = 0;
        // Tag and shape have to agree both ways: a DeadZone part needs a trigger and a sprite, and
        // any other object in the tree, the root included, may carry no shape. The count
        // afterwards keeps an obstacle without a single deadly part from passing.
        walk(root, [&](eng::GameObject& o) {
            const bool shaped = o.get<eng::Collider2D>() != nullptr;
            if (o.tag() == "DeadZone") {
                ++deadly;
                EXPECT_TRUE(hasTrigger(o)) << o.name() << " has no trigger shape";
                EXPECT_NE(o.get<eng::SpriteRenderer>(), nullptr) << o.name() << " is not drawn";
            } else {
                EXPECT_FALSE(shaped) << o.name() << " has a shape but is not deadly";
            }
        });
        EXPECT_GE(deadly, 1);
    }
}

// --- can the craft get through? -------------------------------------------------------------------

// Free heights for the craft's centre, as closed intervals.
using Intervals = std::vector<std::pair<float, float>>;

constexpr float kCraftRadius = 0.3f;
constexpr float kLowest = -3.05f, kHighest = 3.05f;  // inside the deadly borders of the run
constexpr float kTopScroll = 2.5f * 1.8f;            // world units a second at the top speed
constexpr float kClimbOrFall = 2.0f;                 // what the craft manages either way, with margin
// Also the thinnest stretch the sweep keeps: anything narrower counts as blocked.
constexpr float kMinBand = 0.3f;                     // room to spare for the player's aim

Intervals subtract(const Intervals& free, float lo, float hi) {
    Intervals out;
    for (auto [a, b] : free) {
        if (hi <= a || lo >= b) {
            out.emplace_back(a, b);
            continue;
        }
        // Both tests can hold for one interval, which is how a cut in the middle splits it in two.
        if (lo > a) out.emplace_back(a, lo);
        if (hi < b) out.emplace_back(hi, b);
    }
    return out;
}

// The heights open to the craft's centre when it stands at x. The craft is shrunk to a point and
// each shape grown by its radius instead, so one cut per shape is enough. Boxes are taken as
// upright, and both kinds of shape as centred on their object.
Intervals freeAt(eng::GameObject& root, float x) {
    Intervals free{{kLowest, kHighest}};
    walk(root, [&](eng::GameObject& o) {
        const eng::Vec3 p = o.position();
        if (auto* box = o.get<eng::BoxCollider2D>()) {
            // Growing a box on both axes keeps its corners square, a little stricter than a round
            // craft needs.
            const float hw = box->size.x / 2 + kCraftRadius, hh = box->size.y / 2 + kCraftRadius;
            if (std::abs(x - p.x) < hw) free = subtract(free, p.y - hh, p.y + hh);
        }
        if (auto* circle = o.get<eng::CircleCollider2D>()) {
            const float r = circle->radius + kCraftRadius, dx = x - p.x;
            if (std::abs(dx) < r) {
                // Half the height of the grown circle at this x. A circle of radius 0.5 grows to
                // 0.8; 0.48 away from its centre, h is the root of 0.64 - 0.2304, which is 0.64.
                const float h = std::sqrt(r * r - dx * dx);
                free = subtract(free, p.y - h, p.y + h);
            }
        }
    });
    return free;
}

// Sweeps the craft's x through the obstacle: the heights it can be at, given how far it can climb
// or fall while the obstacle scrolls by.
bool passable(eng::GameObject& root, std::string& why) {
    constexpr float kStep = 0.05f;
    // One step of 0.05 scrolls by in 0.05 / 4.5, about 0.011 seconds, in which the craft climbs or
    // falls about 0.022.
    const float reachPerStep = kClimbOrFall * kStep / kTopScroll;
    Intervals reach{{kLowest, kHighest}};
    // The sweep covers x from -4 to 4 in world units, so the obstacle has to stand near x 0 with
    // its parts inside that range; a part further out is not looked at.
    for (float x = -4; x <= 4; x += kStep) {
        Intervals grown;
        // This can stretch past the lowest or highest height; meeting the free heights below trims
        // it back.
        for (auto [a, b] : reach) grown.emplace_back(a - reachPerStep, b + reachPerStep);
        Intervals next;
        for (auto [fa, fb] : freeAt(root, x))
            for (auto [ga, gb] : grown) {
                // The craft can be only where it is both free and within reach. With 0.5 to 3.05
                // free and reach ending at 0.7, the overlap is 0.2, under kMinBand, and that way
                // is given up.
                const float a = std::max(fa, ga), b = std::min(fb, gb);
                if (b - a >= kMinBand) next.emplace_back(a, b);
            }
        if (next.empty()) {
            why = "no way through at x " + std::to_string(x);
            return false;
        }
        // Two ways that rejoin behind a part may leave overlapping entries here. That does no
        // harm, as only an empty list decides the result.
        reach = next;
    }
    return true;
}

TEST(WorldTemplates, EveryObstacleLeavesAWayThroughFromEverySpawnHeight) {
    World w;
    for (const eng::Template* tmpl : w.t.obstacles)
        for (float y = scenes::kObstacleLayout.minY; y <= scenes::kObstacleLayout.maxY + 1e-3f; y += 0.5f) {
            eng::GameObject& root = w.make(*tmpl, {0, y, 0});
            std::string why;
            EXPECT_TRUE(passable(root, why)) << tmpl->name << " at height " << y << ": " << why;
            w.rig.scene().destroy(root);
        }
}

// Checks the checker: if passable() let everything through, the test above would prove nothing.
// The wall is 8 tall, so grown by the craft's radius it blocks -4.3 to 4.3, more than the whole
// flight range, as soon as x is within 0.55 of it.
TEST(WorldTemplates, TheAnalysisFindsAWallWithoutAGap) {
    World w;
    const eng::Template& wall = w.rig.scene().addTemplate("Wall", [](eng::GameObject& root) {
        auto& part = root.scene().create("Part", &root);
        part.add<eng::BoxCollider2D>(eng::Vec2{0.5f, 8}).isTrigger = true;
    });
    std::string why;
    EXPECT_FALSE(passable(w.make(wall, {0, 0, 0}), why));
}

// --- enemies, crystals, portals --------------------------------------------------------------------

TEST(WorldTemplates, EnemiesCarryTheirTagAlertShapeAndAMover) {
    World w;
    ASSERT_GE(w.t.enemies.size(), 3u);
    int bobbing = 0, sliding = 0;
    for (const eng::Template* tmpl : w.t.enemies) {
        SCOPED_TRACE(tmpl->name);
        eng::GameObject& e = w.make(*tmpl, {30, 0, 0});
        EXPECT_EQ(e.tag(), "Mob");
        EXPECT_NE(e.get<AlertInMob>(), nullptr);
        EXPECT_TRUE(hasTrigger(e));
        EXPECT_NE(e.get<eng::SpriteRenderer>(), nullptr);
        EXPECT_NE(e.get<RemoveBelowScreen>(), nullptr);
        // A component that is present adds one. No single enemy needs either of these movers, but
        // the set as a whole must have both.
        bobbing += e.get<MoveUpDown>() != nullptr;
        sliding += e.get<MoveLeft>() != nullptr;
    }
    EXPECT_GE(bobbing, 1);
    EXPECT_GE(sliding, 1);
}

TEST(WorldTemplates, CrystalGroupsHoldSmallAndBigCrystalsThatTheMagnetPulls) {
    World w;
    auto count = [](eng::GameObject& root, const char* tag) {
        int n = 0;
        // A crystal counts only with both the tag and a trigger, so one that is merely drawn is
        // missed here.
        walk(root, [&](eng::GameObject& o) { n += o.tag() == tag && hasTrigger(o); });
        return n;
    };
    eng::GameObject& group = w.make(*w.t.crystal, {0, 1.0f, 0});
    EXPECT_GE(count(group, "CrystalZone"), 1);
    EXPECT_GE(count(group, "Big_CrystalZone"), 1);
    EXPECT_NE(group.get<MoveCrystal>(), nullptr);
    ASSERT_GE(w.t.bonusCrystals.size(), 2u);
    for (const eng::Template* b : w.t.bonusCrystals) {
        eng::GameObject& g = w.make(*b, {30, 0, 0});
        EXPECT_GE(count(g, "CrystalZone") + count(g, "Big_CrystalZone"), 5) << b->name;
    }

    // A magnet below the group pulls its crystals down while the group slides left.
    auto& magnet = w.rig.scene().create("TestMagnet");
    magnet.add<eng::CircleCollider2D>(2.0f).isTrigger = true;
    auto& pull = magnet.add<eng::PointEffector2D>();
    // Negative pulls towards the magnet.
    pull.forceMagnitude = -40;
    pull.affectedTags = {"CrystalZone", "Big_CrystalZone"};
    eng::GameObject* big = nullptr;
    walk(group, [&](eng::GameObject& o) {
        if (o.tag() == "Big_CrystalZone") big = &o;
    });
    ASSERT_NE(big, nullptr);
    w.rig.craft->setPosition({-3, -3, 0});  // out of the way
    w.rig.frames(20);
    EXPECT_LT(big->position().y, 0.9f) << "the magnet does not pull the big crystal";
}

TEST(WorldTemplates, ACrystalGroupLeavesOnceItsCrystalsAreGone) {
    World w;
    eng::Ref<eng::GameObject> group = &w.make(*w.t.crystal, {2, 2, 0});
    // Copied first, because destroying a piece may change the group's own list of children while
    // the loop runs over it.
    std::vector<eng::GameObject*> pieces(group->children().begin(), group->children().end());
    for (eng::GameObject* p : pieces) w.rig.scene().destroy(*p);
    // No time passes in these frames, so the group cannot have left by sliding away: only its
    // missing crystals explain it.
    w.rig.frame(0);
    w.rig.frame(0);
    EXPECT_FALSE(group);
}

TEST(WorldTemplates, PortalsSlideLevelWhileTheirRingsSpin) {
    World w;
    for (auto [tmpl, tag] : {std::pair{w.t.portal, "Portal"}, std::pair{w.t.bonusPortal, "Portal_Bonus"}}) {
        SCOPED_TRACE(tag);
        eng::GameObject& p = w.make(*tmpl, {9.5f, 0, 0});
        EXPECT_EQ(p.tag(), tag);
        EXPECT_TRUE(hasTrigger(p));
        EXPECT_NE(p.get<MovePortal>(), nullptr);
        w.rig.frames(60);
        // Compared exactly: a portal's height must not be touched at all, not just stay close. The
        // spin likewise belongs to the child ring, while the root's own rotation stays at zero.
        EXPECT_EQ(p.position().y, 0.0f);
        EXPECT_LT(p.position().x, 9.5f - 2.5f);
        EXPECT_EQ(p.rotation(), 0.0f);
        ASSERT_EQ(p.children().size(), 1u);
        EXPECT_NE(p.children()[0]->get<PortalRotation>(), nullptr);
        EXPECT_NE(p.children()[0]->rotation(), 0.0f);
    }
}

TEST(WorldTemplates, TheHitEffectRemovesItselfAndTheTextsShowTheirAmounts) {
    World w;
    eng::Ref<eng::GameObject> fx = &w.make(*w.t.hitEffect, {0, 0, 0});
    EXPECT_NE(fx->get<DestoyWhenAnimEnd>(), nullptr);
    w.rig.frames(60);
    EXPECT_FALSE(fx) << "the hit effect outlived its clip";

    eng::GameObject& gold = w.make(*w.t.goldText, {0, 0, 0});
    gold.get<TextGold>()->TextDamage(10);
    EXPECT_EQ(gold.get<eng::TextRenderer>()->text, "+ 10");
    eng::GameObject& life = w.make(*w.t.lifeText, {0, 0, 0});
    life.get<TextLife>()->TextDamage(1);
    EXPECT_EQ(life.get<eng::TextRenderer>()->text, "- 1");
}

// A rocket left to itself against every kind of enemy, at several heights and speeds: it gets each
// enemy exactly once, and both its contact and its homing path come up.
TEST(WorldTemplates, TheRocketMeetsEnemiesByBothOfItsKillPaths) {
    int contactKills = 0, homingKills = 0, scenarios = 0;
    // Runs to four kinds but skips those that do not exist. Three kinds at five heights and two
    // frame rates make 30 scenarios, so the check for more than 20 at the end fails if a kind goes
    // missing.
    for (std::size_t k = 0; k < 4; ++k)
        for (float y : {-2.0f, -0.7f, 0.0f, 1.1f, 2.5f})
            for (float fps : {60.0f, 144.0f}) {
                World w;
                if (k >= w.t.enemies.size()) continue;
                ++scenarios;
                w.rig.tap->Damage_Anim = w.t.hitEffect;
                // At half the enemy's height the rocket starts off its line, except at 0: an enemy
                // at -2 has the craft at -1.
                w.rig.craft->setPosition({-3, y * 0.5f, 0});
                eng::Ref<eng::GameObject> enemy = &w.make(*w.t.enemies[k], {6, y, 0});
                eng::Ref<eng::GameObject> rocket = &w.make(*w.t.rocket, w.rig.craft->position());
                const float killsBefore = w.rig.achiv->AchivEnemyKill;
                // Six seconds of play at either rate, 360 or 864 frames, ending early once the
                // enemy is gone.
                for (int f = 0; f < static_cast<int>(fps) * 6 && enemy; ++f) w.rig.frame(1.0f / fps);
                SCOPED_TRACE(w.t.enemies[k]->name + " at " + std::to_string(y) + ", " + std::to_string(fps) + " fps");
                ASSERT_FALSE(enemy) << "the rocket never got the enemy";
                EXPECT_FALSE(rocket);
                // Exactly one more: if contact and homing both counted the same enemy, this would
                // be two.
                EXPECT_EQ(w.rig.achiv->AchivEnemyKill, killsBefore + 1);
                EXPECT_FALSE(w.rig.game->gameOver);
                // The camera tells the two paths apart: exactly one Shake means contact, and any
                // other count is put down to homing.
                if (w.rig.cameraRig->triggerCount("Shake") == 1)
                    ++contactKills;
                else
                    ++homingKills;
            }
    EXPECT_GT(scenarios, 20);
    EXPECT_GE(contactKills, 1);
    EXPECT_GE(homingKills, 1);
    std::printf("rocket kills: %d by contact, %d by homing\n", contactKills, homingKills);
}

}  // namespace
