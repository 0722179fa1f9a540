// The timed spawns of the scroller: enemies, crystals, portals, bonus portals and, inside the
// bonus level, bonus crystals, each on its own timer and period, one object per frame at most.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "world/alert_in_mob.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::kFrame;
using worldtest::RigOptions;
using worldtest::WorldRig;

// Checks the scroller's timed spawns by setting its timers directly and stepping frames of a
// chosen length. A table of pointers to members lets one loop run the same check for each kind of
// object, through its own timer and period. Frames of zero length run the spawn logic without
// adding time, which makes exact comparisons possible. The later tests cover placement, restarts,
// the stored bonus flag and the alert marker.
struct Kind {
    const char* name;
    const char* tag;
    float Parallaxer::*timer;
    float Parallaxer::*period;
    bool spawnsAtEquality;  // ≥ rather than >
};

const Kind kKinds[] = {
    {"portal", "Portal", &Parallaxer::TimerPortal, &Parallaxer::TimePortal, true},
    {"enemy", "Mob", &Parallaxer::TimerMob, &Parallaxer::TimeMob, true},
    {"crystal", "CrystalZone", &Parallaxer::TimerCrystal, &Parallaxer::TimeCrystal, false},
    {"bonus portal", "Portal_Bonus", &Parallaxer::TimerBonusPortal, &Parallaxer::TimeBonusPortal, true},
    {"bonus crystals", "Big_CrystalZone", &Parallaxer::TimerBonusCrystals, &Parallaxer::TimeBonusCrystals, true},
};

// A live run in the bonus level (so bonus crystals come too), with the other timers held back.
void prepare(WorldRig& rig) {
    // The first frame runs the scroller's start, which sets the bonus portal's period, so it must
    // come before a test reads the periods.
    rig.frame(0);
    rig.goLive();
    rig.music->Bonus_Level = true;
    rig.par->Shifter = false;
    // With each timer at zero, only the one a test then raises can be due.
    for (const Kind& k : kKinds) rig.par->*k.timer = 0;
}

TEST(TimedSpawns, EachTimerSpawnsAtItsPeriodCrystalsOnlyPastIt) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        WorldRig rig;
        prepare(rig);
        rig.par->*k.timer = rig.par->*k.period;
        // A zero-length frame leaves the timer exactly equal to the period, the one value that
        // tells ≥ from >.
        rig.frame(0);
        EXPECT_EQ(rig.count(k.tag), k.spawnsAtEquality ? 1 : 0);
        EXPECT_EQ(rig.par->*k.timer, k.spawnsAtEquality ? 0.0f : rig.par->*k.period);
        if (!k.spawnsAtEquality) {
            rig.frame(kFrame);
            EXPECT_EQ(rig.count(k.tag), 1) << "the first frame past the period spawns";
            EXPECT_EQ(rig.par->*k.timer, 0.0f);
        }
    }
}

TEST(TimedSpawns, AFrameFarPastThePeriodMakesOneObjectAndTheTimerStartsOverAtNothing) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        WorldRig rig;
        prepare(rig);
        // For the bonus portal this is 300 s against a period of 30. Carrying the excess over
        // would leave about 270 on the timer and spawn again on the next frame.
        rig.par->*k.timer = 10 * (rig.par->*k.period);
        rig.frame(0.1f);
        EXPECT_EQ(rig.count(k.tag), 1);
        EXPECT_EQ(rig.par->*k.timer, 0.0f) << "the excess was kept";
        rig.frame(0.1f);
        EXPECT_EQ(rig.count(k.tag), 1) << "a second object came for the excess";
    }
}

TEST(TimedSpawns, ObjectsAppearJustBeyondTheRightEdgeUnrotatedAndFree) {
    WorldRig rig;
    prepare(rig);
    // The unusual y and z tell apart the kinds that take their place from the scroller and those
    // that do not: portals take both, bonus crystals only z, enemies and crystals neither.
    rig.par->gameObject().setPosition({0, 0.5f, 2});
    // Far past each period, so a single frame must bring one object of each of the five kinds.
    for (const Kind& k : kKinds) rig.par->*k.timer = 1000;
    rig.frame(0);

    struct Row {
        const char* tag;
        float x;
        bool randomY;
        float y, z;
    };
    for (Row r : {Row{"Portal", 9.5f, false, 0.5f, 2}, {"Portal_Bonus", 9.5f, false, 0.5f, 2}, {"Mob", 6, true, 0, 0},
                  {"CrystalZone", 7, true, 0, 0}, {"Big_CrystalZone", 6, false, 0, 2}}) {
        SCOPED_TRACE(r.tag);
        auto all = rig.tagged(r.tag);
        ASSERT_EQ(all.size(), 1u);
        const eng::GameObject& o = *all[0];
        const eng::Vec3 p = o.position();
        EXPECT_EQ(p.x, r.x);
        if (r.randomY) {
            EXPECT_GE(p.y, -3.0f);
            EXPECT_LE(p.y, 3.0f);
        } else {
            EXPECT_EQ(p.y, r.y);
        }
        EXPECT_EQ(p.z, r.z);
        EXPECT_EQ(o.rotation(), 0.0f);
        EXPECT_EQ(o.parent(), nullptr);
    }
}

TEST(TimedSpawns, TimersRunOnlyOnLiveFramesAndBonusCrystalsOnlyInTheBonusLevel) {
    WorldRig rig;
    rig.frame(0);
    rig.frames(60);  // the run has not begun
    EXPECT_EQ(rig.par->TimerMob, 0.0f);
    EXPECT_EQ(rig.par->TimerPortal, 0.0f);

    rig.goLive();
    rig.frames(30, 0.02f);
    // Thirty frames of 0.02 s make 0.6 s; the tolerance allows for rounding in the repeated float
    // additions.
    EXPECT_NEAR(rig.par->TimerPortal, 0.6f, 1e-4);
    EXPECT_NEAR(rig.par->TimerCrystal, 0.6f, 1e-4);
    EXPECT_NEAR(rig.par->TimerBonusPortal, 0.6f, 1e-4);
    EXPECT_EQ(rig.par->TimerBonusCrystals, 0.0f) << "outside the bonus level";

    rig.music->Bonus_Level = true;
    rig.frames(10, 0.02f);
    EXPECT_NEAR(rig.par->TimerBonusCrystals, 0.2f, 1e-4);
}

TEST(TimedSpawns, ARestartLeavesTheEnemyAndCrystalTimersRunning) {
    WorldRig rig;
    rig.frame(0);
    rig.goLive();
    // Both timers stand just short of their periods. If the restart keeps them, 0.6 s more brings
    // them to 4.1 and 15.5 and both objects appear; if it cleared them, neither would.
    rig.par->TimerMob = 3.5f;
    rig.par->TimerCrystal = 14.9f;
    rig.par->Restarter();
    rig.frame(0);
    EXPECT_EQ(rig.count("Mob"), 0);
    rig.frames(6, 0.1f);  // 0.6 s later
    EXPECT_EQ(rig.count("Mob"), 1) << "the enemy came a full period after the restart";
    EXPECT_EQ(rig.count("CrystalZone"), 1);
}

TEST(TimedSpawns, TheBonusPortalPeriodDependsOnWhetherThePlayerWasEverInTheBonusLevel) {
    struct Row {
        bool stored;
        float firstBonus;
        float period;
    };
    for (Row r : {Row{false, 0, 30}, {true, 0, 30}, {true, 1, 160}}) {
        // This callback runs before the scene loads, so the scroller's start already finds the
        // stored value. The first row stores nothing and must behave like a stored 0.
        WorldRig rig({}, [&](store::PrefsStore& p) {
            if (r.stored) p.setFloat("FirstBonus", r.firstBonus);
        });
        rig.frame(0);
        EXPECT_EQ(rig.par->TimeBonusPortal, r.period) << "FirstBonus " << r.firstBonus;
    }
}

TEST(TimedSpawns, ANewPlayerMeetsTheFirstBonusPortalThirtySecondsIn) {
    WorldRig rig;
    rig.frame(0);
    rig.goLive();
    rig.par->TimerPortal = 0;
    rig.par->TimerBonusPortal = 0;
    // 299 frames of 0.1 s reach 29.9 s, just under the 30 s period. The two after them reach 30.1
    // s, which leaves room for float rounding.
    rig.frames(299, 0.1f);
    EXPECT_EQ(rig.count("Portal_Bonus"), 0);
    rig.frames(2, 0.1f);
    EXPECT_EQ(rig.count("Portal_Bonus"), 1);
}

TEST(TimedSpawns, EnemiesComeWithTheAlertMarkerAtTheirHeight) {
    WorldRig rig;
    rig.frame(0);
    rig.goLive();
    // Hidden first, so that finding it active afterwards proves the spawn showed it.
    rig.alert->hide();
    rig.par->TimerMob = rig.par->TimeMob;
    rig.frame(0);
    auto mobs = rig.tagged("Mob");
    ASSERT_EQ(mobs.size(), 1u);
    const float y = mobs[0]->position().y;
    EXPECT_EQ(rig.par->WhereToSpawn_Mob, (eng::Vec2{6, y}));
    EXPECT_TRUE(rig.alert->activeSelf());
    EXPECT_FLOAT_EQ(rig.alert->position().x, rig.game->RightBorder - 0.4f);
    EXPECT_EQ(rig.alert->position().y, y);
    EXPECT_EQ(rig.par->WhereToSpawn_Alert, (eng::Vec2{rig.par->Alert_Position_X, y}));
    ASSERT_NE(mobs[0]->get<AlertInMob>(), nullptr);
}

TEST(TimedSpawns, TheStartMovesTheMarkerByItsXFromWhereTheSceneLeftIt) {
    // The extra builder runs last in the scene's construction, when the marker already exists but
    // the scroller has not started. At 16:9 the right border is about 5.69, so the marker's x goes
    // from 1 to about 6.29.
    WorldRig rig({.more = [](eng::Scene& s) { s.findByName("Alert_Obj")->setPosition({1, 2, 0}); }});
    rig.frame(0);
    EXPECT_NEAR(rig.game->RightBorder, 3.2f * 16 / 9, 1e-4);
    EXPECT_FLOAT_EQ(rig.par->Alert_Position_X, rig.game->RightBorder - 0.4f);
    EXPECT_FLOAT_EQ(rig.alert->position().x, 1 + rig.par->Alert_Position_X);
    EXPECT_EQ(rig.alert->position().y, 2.0f);
}

}  // namespace
