// The rocket's contact: an enemy it touches is destroyed with it, the camera shakes, the hit
// effect appears unturned at the enemy and the kill counts once; every other touch is ignored.
#include <gtest/gtest.h>

#include "support/world_rig.hpp"
#include "world/rocket.hpp"

namespace {

using worldtest::WorldRig;

// Drives one rocket in a headless world by calling its trigger handler directly, so no test
// depends on a physics step. Launch starts the run, creates the rocket and plays one zero-length
// frame before a test body begins. A test then puts down a tagged object, touches it and reads the
// kill counter at once. Whether an object is gone is read through its reference after a further
// frame.
struct Launch {
    WorldRig rig{{.withRun = true}};
    eng::Ref<eng::GameObject> rocketObj;
    Rocket* rocket = nullptr;
    Launch() {
        rig.startRun();
        rig.tap->RocketBool = false;
        auto& o = rig.scene().create("Rocket");
        rocket = &o.add<Rocket>(*rig.fake.prefs);
        rocketObj = o;
        rig.frame(0);  // its start finds the launcher, the sounds and the counters
    }
    eng::GameObject& put(const std::string& tag, eng::Vec3 at) {
        eng::GameObject& o = rig.scene().create(tag);
        o.setTag(tag);
        o.setPosition(at);
        return o;
    }
    // The contact carries the object's own tag and position, so the hit effect is expected exactly
    // where the enemy was put.
    void touch(eng::GameObject& other) { rocket->onTriggerEnter({other.tag(), other.position(), other}); }
    int hits() {
        int n = 0;
        // Objects already marked destroyed do not count, even while the scene still lists them.
        for (const auto& o : rig.scene().objects()) n += o->name() == "Hit" && !o->destroyed();
        return n;
    }
};

TEST(Rocket, AnEnemyItTouchesGoesWithItAndShakesTheView) {
    Launch l;
    // Starting from 9 shows that the touch adds one to the total and stores the result, 10, rather
    // than setting it.
    l.rig.achiv->AchivEnemyKill = 9;
    eng::Ref<eng::GameObject> enemy = &l.put("Mob", {2, 1, 0});
    l.touch(*enemy);
    EXPECT_EQ(l.rig.achiv->AchivEnemyKill, 10.0f);
    EXPECT_EQ(l.rig.fake.prefs->getFloat("AchivEnemyKill"), 10.0f);
    EXPECT_EQ(l.rig.cameraRig->triggerCount("Shake"), 1);
    EXPECT_TRUE(l.rig.music->Effect_Damage->isPlaying());
    ASSERT_EQ(l.hits(), 1);
    for (const auto& o : l.rig.scene().objects())
        if (o->name() == "Hit") {
            EXPECT_EQ(o->position(), (eng::Vec3{2, 1, 0}));
            EXPECT_EQ(o->rotation(), 0.0f);
        }
    l.rig.frame(0);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(l.rocketObj);
}

TEST(Rocket, OtherTouchesAreIgnored) {
    // The last tag differs from the enemies' "Mob" only in case, so the match must be exact.
    for (const char* tag : {"DeadZone", "CrystalZone", "Big_CrystalZone", "Portal", "PlayerObject", "", "mob"}) {
        SCOPED_TRACE(std::string("tag \"") + tag + "\"");
        Launch l;
        eng::Ref<eng::GameObject> other = &l.put(tag, {0, 0, 0});
        l.touch(*other);
        l.rig.frame(0);
        EXPECT_TRUE(other);
        EXPECT_TRUE(l.rocketObj);
        EXPECT_EQ(l.rig.achiv->AchivEnemyKill, 0.0f);
    }
}

TEST(Rocket, OneRocketKillsOneEnemyEvenWhenItTouchesTwoInOneStep) {
    Launch l;
    eng::Ref<eng::GameObject> a = &l.put("Mob", {0, 0, 0});
    eng::Ref<eng::GameObject> b = &l.put("Mob", {0, 0.1f, 0});
    l.touch(*a);
    // No frame runs between the two touches, so the spent rocket still gets the second call and
    // must ignore it.
    l.touch(*b);
    EXPECT_EQ(l.rig.achiv->AchivEnemyKill, 1.0f);
    l.rig.frame(0);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST(Rocket, AnEnemyAlreadyDestroyedThisFrameIsNoKill) {
    Launch l;
    eng::GameObject& e = l.put("Mob", {0, 0, 0});
    l.rig.scene().destroy(e);
    l.touch(e);
    EXPECT_EQ(l.rig.achiv->AchivEnemyKill, 0.0f);
    l.rig.frame(0);
    EXPECT_TRUE(l.rocketObj);
}

}  // namespace
