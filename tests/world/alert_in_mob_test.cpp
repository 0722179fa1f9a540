// The enemy alert: one marker at the right edge, moved to each new enemy's height and hidden by
// whichever enemy first comes into view.
#include <gtest/gtest.h>

#include "world/alert_in_mob.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

eng::GameObject& spawnEnemy(WorldRig& rig) {
    const auto before = rig.tagged("Mob");
    rig.par->TimerMob = rig.par->TimeMob;
    rig.frame(0);
    for (eng::GameObject* m : rig.tagged("Mob"))
        if (std::find(before.begin(), before.end(), m) == before.end()) return *m;
    ADD_FAILURE() << "no enemy spawned";
    return *rig.tagged("Mob").front();
}

TEST(AlertInMob, ASecondEnemyMovesTheMarkerAndTheFirstToEnterHidesIt) {
    WorldRig rig;
    rig.frame(0);
    rig.goLive();
    eng::GameObject& first = spawnEnemy(rig);
    eng::GameObject& second = spawnEnemy(rig);
    EXPECT_EQ(rig.alert->position().y, second.position().y);
    EXPECT_TRUE(rig.alert->activeSelf());

    // On the border itself the enemy is not yet inside the view.
    first.setPosition({rig.game->RightBorder, 0, 0});
    rig.frame(0);
    EXPECT_TRUE(rig.alert->activeSelf());
    EXPECT_TRUE(first.get<AlertInMob>()->Alert_Bool);

    first.setPosition({rig.game->RightBorder - 0.01f, 0, 0});
    rig.frame(0);
    EXPECT_FALSE(rig.alert->activeSelf()) << "the first enemy hides the marker that shows the second";
    EXPECT_FALSE(first.get<AlertInMob>()->Alert_Bool);
    EXPECT_TRUE(second.get<AlertInMob>()->Alert_Bool);

    // A third enemy shows the marker again; the first, already done, leaves it alone.
    eng::GameObject& third = spawnEnemy(rig);
    rig.frame(0);
    EXPECT_TRUE(rig.alert->activeSelf());
    EXPECT_EQ(rig.alert->position().y, third.position().y);

    second.setPosition({0, 0, 0});
    rig.frame(0);
    EXPECT_FALSE(rig.alert->activeSelf());
    EXPECT_FALSE(second.get<AlertInMob>()->Alert_Bool);
}

TEST(AlertInMob, AlertFalseHidesTheMarkerOnce) {
    WorldRig rig;
    rig.frame(0);
    rig.goLive();
    eng::GameObject& enemy = spawnEnemy(rig);
    enemy.get<AlertInMob>()->AlertFalse();
    EXPECT_FALSE(rig.alert->activeSelf());
    rig.alert->show();
    enemy.setPosition({0, 0, 0});
    rig.frame(0);
    EXPECT_TRUE(rig.alert->activeSelf()) << "an enemy that already hid the marker hid it again";
}

}  // namespace
