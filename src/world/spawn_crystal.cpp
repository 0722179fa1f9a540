/*
 * Places at most one crystal, at a random point, per call.
 */
#include "world/spawn_crystal.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"

void SpawnCrystal::CrystelSpawner() {
    // A Count of 0 passes too; 30 leaves 10 and returns.
    if (std::fmod(Count, kEvery) != 0) return;
    randX = random().floatRange(kMinX, kMaxX);
    randY = random().floatRange(kMinY, kMaxY);
    whereToSpawn = {randX, randY};
    if (crystal) scene().instantiate(*crystal, {randX, randY, 0}, 0);
}
