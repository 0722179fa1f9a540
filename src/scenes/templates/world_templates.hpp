#pragma once
// The templates of the run's world: the pooled obstacles, the enemies, crystals and portals that
// the scroller brings in on timers, the craft's rocket, the hit effect and the floating texts.
//
// Geometry: the run's camera shows x from about -5.69 to 5.69 and y from -3.2 to 3.2 on a 16:9
// screen; the craft flies at x -3 and is about 0.8 units wide (its trigger circle has radius 0.3).
// Every obstacle leaves a gap of at least 1.8 units for any spawn height in kObstacleLayout (minY to maxY), and
// two parts that must be flown between in turn are far enough apart in x to climb or fall the
// difference at the top speed (4.5 units a second of scroll).
#include <vector>

#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"

namespace scenes {

struct WorldTemplates {
    std::vector<const eng::Template*> obstacles;
    std::vector<const eng::Template*> enemies;
    const eng::Template* crystal = nullptr;
    std::vector<const eng::Template*> bonusCrystals;
    const eng::Template* portal = nullptr;
    const eng::Template* bonusPortal = nullptr;
    const eng::Template* rocket = nullptr;
    const eng::Template* hitEffect = nullptr;
    const eng::Template* goldText = nullptr;
    const eng::Template* lifeText = nullptr;
};

// The scroller's layout for these obstacles.
struct ObstacleLayout {
    float minY = -2, maxY = 2;  // heights at which obstacles are placed
    float spawnX = 7.5f;        // just beyond the right edge of a 16:9 view
    float shiftSpeed = -2.5f;   // world units per second at game speed 1
    float firstSpawnRate = 2.5f;
};
inline constexpr ObstacleLayout kObstacleLayout{};

// Registers every world template with the scene (they live as long as it does). The rockets
// write the enemy-kill counter through `prefs`.
WorldTemplates addWorldTemplates(eng::Scene& scene, store::PrefsStore& prefs);

}  // namespace scenes
