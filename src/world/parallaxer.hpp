#pragma once
// The scroller: the pool of obstacles (one copy of each template, dealt in a random order), their
// scrolling and spawning, the four restarters, and the timed spawns of enemies, crystals, portals
// and bonus crystals with the enemy alert marker.
#include <cstdint>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene.hpp"

class MusicHelper;
class GameHelper;
class InvHelper;

struct YSpawnRange {
    float minY = -2;
    float maxY = 2;
};

struct PoolObject {
    explicit PoolObject(eng::GameObject& copy) : transform(&copy) {}
    eng::Ref<eng::GameObject> transform;
    bool inUse = false;
    void Use() { inUse = true; }
    void Dispose() { inUse = false; }
};

class Parallaxer : public eng::Component {
public:
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<InvHelper> _InvHelper;
    std::vector<const eng::Template*> Prefabs;
    std::int32_t poolSize = 0;
    float shiftSpeed = -2.5f;
    float spawnRate = 2.5f;
    YSpawnRange ySpawnRange;
    eng::Vec3 defaultSpawnPos{7.5f, 0, 0};
    eng::Vec2 targetAspectRatio{16, 9};
    float spawnTimer = 0;
    std::vector<PoolObject> poolObjects;
    float targetAspect = 16.0f / 9.0f;
    const eng::Template* PortalPrefab = nullptr;
    const eng::Template* PortalPrefab_Bonus = nullptr;
    std::vector<const eng::Template*> MobPrefab;
    eng::Vec2 WhereToSpawn_Mob;
    eng::Vec2 WhereToSpawn_Alert;
    eng::Ref<eng::GameObject> Alert_Obj;
    float Alert_Position_X = 0;
    float TimerPortal = 0, TimerMob = 0, TimerCrystal = 0, TimerBonusPortal = 0, TimerBonusCrystals = 0;
    float TimeMob = 4;
    float TimeCrystal = 15;
    float TimePortal = 50;
    float TimeBonusPortal = 160;
    float TimeBonusCrystals = 4;
    std::vector<std::int32_t> TakeList;
    std::int32_t RandomNumber = 0;
    const eng::Template* Crystal_Prefab = nullptr;
    std::vector<const eng::Template*> Crystal_Bonus_Prefab;
    bool Shifter = true;

    void awake() override;
    void start() override;
    void update() override;

    void Configure();
    eng::GameObject* GetPoolObject();
    void Spawn();
    void Shift();
    void CheckDisposeObject(PoolObject& entry);
    void OnGameOverConfirmed();
    void Restarter();
    void KeltRestarter();
    void KeltRestarterEnd();
    void Bonus_Restarter();
    void DestroyObj();
    void DestroySuperObj();
    void DestroySuperObjEnd();

    void SpawnPortal();
    void SpawnMob();
    void SpawnCrystal();
    void SpawnPortalBonus();
    void SpawnBonusCrystals();
    void Alert_Mob();
    void RightBorder_Calc();
    // Where a new enemy starts: far enough beyond the view's right edge that its warning shows
    // at least kAlertLeadSeconds before any part of it comes into view, even at the top game
    // speed; at lower speeds the warning shows longer. Never nearer than x = 6.
    float MobSpawnX(const eng::GameObject& mob) const;

    // The bonus-portal period of a player who has never been in the bonus level, and the one that
    // holds for the rest of the scene visit once the first bonus portal has been taken.
    static constexpr float kFirstBonusPortalPeriod = 30;
    static constexpr float kAfterFirstBonusPortalPeriod = 180;
    // The least time the enemy warning is on screen before its enemy shows, a frame of margin
    // over the 0.6 s a player needs to see it.
    static constexpr float kAlertLeadSeconds = 0.62f;

private:
    // Parks every copy out of the way, runs the sweep and deals a fresh pool.
    void resetPool(void (Parallaxer::*sweep)());
    eng::Ref<eng::Camera> _Camera;  // the main camera, whose aspect places new obstacles
};
