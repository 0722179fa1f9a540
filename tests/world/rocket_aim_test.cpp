// The homing rocket: it keeps to the craft while no enemy exists, then flies straight at one enemy
// and destroys it on arrival, counting the kill once; if its enemy goes by other means it searches
// again.
#include <gtest/gtest.h>

#include "support/world_rig.hpp"
#include "world/rocket.hpp"
#include "world/rocket_aim.hpp"

namespace {

using worldtest::WorldRig;

// Sets up a started run in which a test places its own rockets and enemies and steps through their
// meeting. A rocket finds an enemy in one frame, still keeping to the craft, and flies or tests
// its distance from the next frame on, so a hit needs two frames even when they carry no time.
// Tests hold rockets and targets through eng::Ref, which turns false once the object is destroyed,
// and read the kill from the counter, the stored value and the hit effect.
struct Range {
    WorldRig rig{{.withRun = true}};
    Range() {
        rig.startRun();
        rig.tap->RocketBool = false;  // only the rockets a test makes
    }
    // The plain reference ends with the rocket, so a caller that looks at it after a hit has to
    // keep it in a Ref.
    RocketAim& rocket(eng::Vec3 at) {
        auto& o = rig.scene().create("Rocket");
        o.setPosition(at);
        auto& aim = o.add<RocketAim>(*rig.fake.prefs);
        o.add<Rocket>(*rig.fake.prefs);
        return aim;
    }
    eng::GameObject& enemy(eng::Vec3 at) {
        eng::GameObject& e = rig.scene().instantiate(*rig.enemyTemplates[0], at);
        return e;
    }
    int hits() {
        int n = 0;
        // Each comparison adds 0 or 1; effects already marked as destroyed but still listed are
        // left out.
        for (const auto& o : rig.scene().objects()) n += o->name() == "Hit" && !o->destroyed();
        return n;
    }
};

TEST(RocketAim, WithNoEnemyItKeepsToTheCraftAtSixUnitsASecond) {
    Range r;
    eng::Ref<RocketAim> aim = &r.rocket({-3, 2, 1});
    r.rig.frame(0.1f);
    // Six units a second for 0.1 s are 0.6, so y goes from 2 to 1.4. The z of 1 is dropped to 0 at
    // once and not worked off in steps.
    EXPECT_NEAR(aim->gameObject().position().y, 2 - 0.6f, 1e-4) << "at most RocketSpeed x t a frame";
    EXPECT_FLOAT_EQ(aim->gameObject().position().x, -3);
    EXPECT_EQ(aim->gameObject().position().z, 0.0f);
    // Ten such frames could cover 6 units where 1.4 remain, so a rocket that overshot would be
    // seen.
    r.rig.frames(10, 0.1f);
    EXPECT_EQ(aim->gameObject().position(), (eng::Vec3{-3, 0, 0})) << "it stops on the craft";

    // The craft moves; the rocket follows and never strays from it.
    for (int i = 0; i < 30; ++i) {
        // The craft moves 0.01 a frame and the rocket can do 0.1, so it must catch up within the
        // same frame.
        r.rig.craft->setPosition({-3, 0.01f * static_cast<float>(i), 0});
        r.rig.frame();
        EXPECT_EQ(aim->gameObject().position().xy(), r.rig.craft->position().xy()) << "frame " << i;
    }
}

TEST(RocketAim, TheFrameItFindsAnEnemyItStillFliesWithTheCraft) {
    Range r;
    eng::Ref<RocketAim> aim = &r.rocket({-3, 0, 0});
    r.rig.frame(0);
    eng::GameObject& e = r.enemy({3, 1, 0});
    r.rig.frame(0.05f);
    EXPECT_EQ(aim->_AlertInMob.get(), e.get<AlertInMob>());
    EXPECT_EQ(aim->gameObject().position(), (eng::Vec3{-3, 0, 0}));
    r.rig.frame(0.05f);
    // The way from (-3, 0) to (3, 1) is 6 across and 1 up, the root of 37 in length. Of the step
    // of 6 x 0.05 = 0.3 the part along x is about 0.296.
    EXPECT_NEAR(aim->gameObject().position().x, -3 + 0.3f * 6 / std::sqrt(37.0f), 1e-4);
}

TEST(RocketAim, ItDestroysItsTargetOnlyOnceCloserThanATenth) {
    struct Row {
        float distance;
        bool kills;
    };
    // The limit is strict: at exactly 0.1 the enemy survives.
    for (Row row : {Row{0.1f, false}, {0.1001f, false}, {0.0999f, true}, {0.0f, true}}) {
        SCOPED_TRACE("at " + std::to_string(row.distance));
        Range r;
        r.rig.achiv->AchivEnemyKill = 4;
        eng::GameObject& e = r.enemy({6, 0, 0});  // still outside the view: it has not hidden the marker
        eng::Ref<eng::GameObject> target = e;
        eng::Ref<RocketAim> aim = &r.rocket({6, row.distance, 0});
        r.rig.alert->show();
        r.rig.frame(0);  // finds it
        r.rig.frame(0);  // a frame without time: no move, only the distance test
        EXPECT_EQ(!target, row.kills);
        EXPECT_EQ(!aim, row.kills) << "the rocket goes with its kill";
        EXPECT_EQ(r.rig.achiv->AchivEnemyKill, row.kills ? 5.0f : 4.0f);
        // The field was set to 4 without storing it. A kill writes the new total, 5, while without
        // one nothing is stored and the read gives 0.
        EXPECT_EQ(r.rig.fake.prefs->getFloat("AchivEnemyKill"), row.kills ? 5.0f : 0.0f);
        EXPECT_EQ(r.hits(), row.kills ? 1 : 0);
        EXPECT_EQ(r.rig.music->Effect_Damage->isPlaying(), row.kills);
        EXPECT_EQ(r.rig.alert->activeSelf(), !row.kills) << "the homing kill hides the alert marker";
        EXPECT_EQ(r.rig.cameraRig->triggerCount("Shake"), 0) << "the homing kill does not shake";
    }
}

TEST(RocketAim, TheHitEffectIsTurnedAtRandomAtTheTarget) {
    // A single draw might come out as 0, so the turns of eight seeds are added up; a sum of 0
    // would mean that the effect is not turned at all.
    float turns = 0;
    for (int i = 0; i < 8; ++i) {
        Range r;
        r.rig.engine.random().reseed(static_cast<std::uint64_t>(i + 1));
        r.enemy({0, 0.5f, 0});
        r.rocket({0, 0.5f, 0});
        r.rig.frame(0);
        r.rig.frame(0);
        ASSERT_EQ(r.hits(), 1);
        for (const auto& o : r.rig.scene().objects())
            if (o->name() == "Hit" && !o->destroyed()) {
                EXPECT_EQ(o->position(), (eng::Vec3{0, 0.5f, 0}));
                EXPECT_GE(o->rotation(), 0.0f);
                EXPECT_LE(o->rotation(), 360.0f);
                turns += o->rotation();
            }
    }
    EXPECT_GT(turns, 0.0f);
}

TEST(RocketAim, WhenItsEnemyIsGoneItLooksForAnother) {
    Range r;
    eng::GameObject& first = r.enemy({4, 2, 0});
    eng::GameObject& second = r.enemy({4, -2, 0});
    eng::Ref<RocketAim> aim = &r.rocket({-3, 0, 0});
    r.rig.frames(2);
    ASSERT_EQ(aim->_AlertInMob.get(), first.get<AlertInMob>());

    r.rig.scene().destroy(first);  // the craft took it, say
    // The first frame passes with the target lost, and by the second the rocket must have chosen
    // again.
    r.rig.frame();
    r.rig.frame();
    EXPECT_EQ(aim->_AlertInMob.get(), second.get<AlertInMob>()) << "it kept the lost target";
    const float yBefore = aim->gameObject().position().y;
    r.rig.frames(10);
    // The lost enemy stood above the rocket and the new one stands below it, so a falling y tells
    // which of the two it flies at.
    EXPECT_LT(aim->gameObject().position().y, yBefore) << "it does not fly at the new enemy";
}

TEST(RocketAim, TwoRocketsArrivingTogetherKillTheEnemyOnceAndTheOtherWaits) {
    Range r;
    r.rig.achiv->AchivEnemyKill = 0;
    eng::Ref<eng::GameObject> e = &r.enemy({0, 0, 0});
    // Both rockets start 0.05 from the enemy, inside the limit of 0.1, so both are ready to strike
    // in the same frame.
    eng::Ref<RocketAim> a = &r.rocket({0.05f, 0, 0});
    eng::Ref<RocketAim> b = &r.rocket({-0.05f, 0, 0});
    r.rig.frame(0);
    r.rig.frame(0);
    EXPECT_FALSE(e);
    EXPECT_EQ(r.rig.achiv->AchivEnemyKill, 1.0f) << "one enemy, one kill";
    EXPECT_EQ(r.hits(), 1);
    EXPECT_NE(!a, !b) << "exactly one rocket spent";
    // Which of the two is spent is left open; the test goes on with the one that remains.
    eng::Ref<RocketAim> left = a ? a : b;
    // One second is enough for 6 units, and the craft is about 3 away.
    r.rig.frames(60);
    EXPECT_EQ(left->gameObject().position().xy(), r.rig.craft->position().xy()) << "the other went back to the craft";
}

}  // namespace
