// The crystal spawner drops one crystal in the upper part of the view when its count is a
// multiple of 20, and nothing otherwise.
#include <gtest/gtest.h>

#include "world/spawn_crystal.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

TEST(SpawnCrystal, DropsACrystalOnlyWhenTheCountIsAMultipleOfTwenty) {
    struct Row {
        double count;
        int crystals;
    };
    for (Row r : {Row{1, 0}, {30, 0}, {40, 1}, {20, 1}, {20.5, 0}}) {
        SpawnCrystal* spawner = nullptr;
        WorldRig rig({.withParallaxer = false, .more = [&](eng::Scene& s) { spawner = &s.create("Spawner").add<SpawnCrystal>(); }});
        spawner->crystal = rig.crystalTemplate;
        spawner->Count = r.count;
        spawner->CrystelSpawner();
        rig.frame(0);
        ASSERT_EQ(rig.count("CrystalZone"), r.crystals) << "Count " << r.count;
        EXPECT_EQ(spawner->Count, r.count) << "the spawner changed its own count";
        if (r.crystals == 0) continue;
        const eng::Vec3 p = rig.tagged("CrystalZone")[0]->position();
        EXPECT_GE(p.x, -2.59f);
        EXPECT_LE(p.x, 3.2f);
        EXPECT_GE(p.y, 1.7f);
        EXPECT_LE(p.y, 3.2f);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(spawner->whereToSpawn, (eng::Vec2{spawner->randX, spawner->randY}));
        EXPECT_EQ(p.x, spawner->randX);
    }
}

}  // namespace
