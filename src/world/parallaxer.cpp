#include "world/parallaxer.hpp"

#include <algorithm>

#include "platform/engine/camera.hpp"
#include "platform/engine/check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scratch.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "world/alert_in_mob.hpp"
#include "world/move_up_down.hpp"
#include "world/music_helper.hpp"
#include "world/sliding_piece.hpp"

namespace {

// Where the pool keeps its copies: parked copies wait far above the view, and a restart first
// throws every copy out of the way before the sweep removes it.
constexpr eng::Vec3 kParkedPos{50, 50, 50};
constexpr eng::Vec3 kRestartPos{1000, 1000, 1000};
// A copy that has scrolled past this x is back in the pool.
constexpr float kRecycleX = -40;

// The ladder of spawn intervals follows the run's speed steps.
constexpr float kFirstStageSpeed = 1.2f;
constexpr float kSecondStageFrom = 1.3f;
constexpr float kTopStageFrom = 1.8f;

// Timed spawns appear just beyond the right edge of a 16:9 view (it ends at about x 5.69); an
// enemy starts at least this far out, and further where its warning needs the room.
constexpr float kPortalSpawnX = 9.5f;
constexpr float kMobSpawnX = 6;
constexpr float kCrystalSpawnX = 7;
constexpr float kBonusCrystalsSpawnX = 6;
constexpr float kSpawnMinY = -3;
constexpr float kSpawnMaxY = 3;
// The alert marker sits this far inside the right edge of the view.
constexpr float kAlertInset = 0.4f;

// The fastest an enemy comes leftward at game speed 1, in world units per second.
float leftwardSpeed(const eng::GameObject& mob) {
    float v = 0;
    if (const auto* slide = mob.get<SlidingPiece>()) v = std::max(v, -slide->SpeedX);
    if (const auto* bob = mob.get<MoveUpDown>()) v = std::max(v, -bob->SpeedX * MoveUpDown::kReferenceFrameRate);
    return v;
}

void destroyOne(eng::Scene& scene, std::string_view tag) {
    if (eng::GameObject* o = scene.findWithTag(tag)) scene.destroy(*o);
}

void destroyAll(eng::Scene& scene, std::string_view tag) {
    eng::Scratch<eng::GameObject*> found;
    scene.findAllWithTag(tag, *found);
    for (eng::GameObject* o : *found) scene.destroy(*o);
}

}  // namespace

void Parallaxer::awake() {
    _GameHelper = scene().find<GameHelper>();
    _InvHelper = scene().find<InvHelper>();
    _MusicHelper = scene().find<MusicHelper>();
    eng::GameObject* cam = scene().findWithTag("MainCamera");
    ENG_CHECK(cam, "Parallaxer needs the scene's camera, tagged MainCamera");
    _Camera = cam->get<eng::Camera>();
    ENG_CHECK(_GameHelper, "Parallaxer needs the run's GameHelper in its scene");
}

void Parallaxer::start() {
    poolSize = static_cast<std::int32_t>(Prefabs.size());
    RightBorder_Calc();
    Configure();
    if (_InvHelper->FirstBonus == 0) TimeBonusPortal = kFirstBonusPortalPeriod;
}

void Parallaxer::update() {
    if (_GameHelper->gameOver) return;
    const float t = time().delta();

    TimerPortal += t;
    TimerMob += t;
    TimerCrystal += t;
    TimerBonusPortal += t;

    SpawnPortal();
    SpawnMob();
    SpawnCrystal();
    SpawnPortalBonus();

    if (_MusicHelper->Bonus_Level) {
        TimerBonusCrystals += t;
        SpawnBonusCrystals();
    }

    if (Shifter) {
        Shift();
        spawnTimer += t;
    }

    // Each test reads the speed afresh; at 1.3 neither band matches, so the 1.2 values hold.
    const float speed = _GameHelper->GameSpeed;
    if (speed == kFirstStageSpeed) {
        spawnRate = 2.5f;
        TimeMob = 4;
    }
    if (speed > kSecondStageFrom && speed < kTopStageFrom) {
        spawnRate = 2.2f;
        TimeMob = 3;
    }
    if (speed >= kTopStageFrom) {
        spawnRate = 1.8f;
        TimeMob = 2;
    }

    // The timer starts over from nothing, also when every copy was busy.
    if (spawnTimer > spawnRate) {
        Spawn();
        spawnTimer = 0;
    }
}

// --- the pool ------------------------------------------------------------------------------------

void Parallaxer::Configure() {
    targetAspect = targetAspectRatio.x / targetAspectRatio.y;
    const auto n = static_cast<std::size_t>(std::max<std::int32_t>(poolSize, 0));
    poolObjects = {};
    poolObjects.reserve(n);
    TakeList.assign(n, 0);

    const int count = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Drawn by rejection: a number already dealt is drawn again, so the order is a permutation.
        do {
            RandomNumber = random().intRange(1, count + 1);
        } while (std::find(TakeList.begin(), TakeList.end(), RandomNumber) != TakeList.end());
        TakeList[i] = RandomNumber;

        const eng::Template* prefab = Prefabs[static_cast<std::size_t>(RandomNumber - 1)];
        ENG_CHECK(prefab, "Parallaxer.Prefabs holds an empty template");
        eng::GameObject& copy = scene().instantiate(*prefab, kParkedPos, 0, &gameObject());
        copy.setPosition(kParkedPos);
        poolObjects.emplace_back(copy);
    }
}

eng::GameObject* Parallaxer::GetPoolObject() {
    for (PoolObject& entry : poolObjects) {
        // A copy taken away by a sweep without a rebuild is no longer in the pool's hands.
        if (entry.inUse || !entry.transform) continue;
        entry.Use();
        return entry.transform.get();
    }
    return nullptr;
}

void Parallaxer::Spawn() {
    eng::GameObject* copy = GetPoolObject();
    if (!copy) return;
    const float y = random().floatRange(ySpawnRange.minY, ySpawnRange.maxY);
    // On a screen wider than the target shape the spawn point moves right in proportion.
    const float x = defaultSpawnPos.x * _Camera->aspect / targetAspect;
    copy->setPosition({x, y, 0});
}

void Parallaxer::Shift() {
    const float step = shiftSpeed * _GameHelper->GameSpeed * time().delta();
    for (PoolObject& entry : poolObjects) {
        if (!entry.transform) continue;
        entry.transform->setLocalPosition(entry.transform->localPosition() + eng::Vec3{step, 0, 0});
        CheckDisposeObject(entry);
    }
}

void Parallaxer::CheckDisposeObject(PoolObject& entry) {
    if (!entry.transform) return;
    if (entry.transform->position().x < kRecycleX) {
        entry.Dispose();
        entry.transform->setPosition(kParkedPos);
    }
}

// --- restarters ----------------------------------------------------------------------------------

void Parallaxer::resetPool(void (Parallaxer::*sweep)()) {
    for (PoolObject& entry : poolObjects) {
        entry.Dispose();
        if (entry.transform) entry.transform->setPosition(kRestartPos);
    }
    (this->*sweep)();
    Configure();
}

void Parallaxer::OnGameOverConfirmed() { resetPool(&Parallaxer::DestroyObj); }
void Parallaxer::Restarter() { resetPool(&Parallaxer::DestroyObj); }
void Parallaxer::KeltRestarter() { resetPool(&Parallaxer::DestroySuperObj); }
void Parallaxer::KeltRestarterEnd() { resetPool(&Parallaxer::DestroySuperObjEnd); }
void Parallaxer::Bonus_Restarter() { DestroyObj(); }

void Parallaxer::DestroyObj() {
    eng::Scene& s = scene();
    destroyOne(s, "CrystalZone");
    destroyOne(s, "Big_CrystalZone");
    destroyAll(s, "Asteroid");
    destroyOne(s, "Portal");
    destroyOne(s, "Portal_Bonus");
    destroyAll(s, "Mob");
    setShown(Alert_Obj, false);
}

void Parallaxer::DestroySuperObj() {
    eng::Scene& s = scene();
    destroyAll(s, "Asteroid");
    destroyAll(s, "Mob");
    setShown(Alert_Obj, false);
}

void Parallaxer::DestroySuperObjEnd() {
    destroyAll(scene(), "Asteroid");
    setShown(Alert_Obj, false);
}

// --- timed spawns --------------------------------------------------------------------------------

void Parallaxer::SpawnPortal() {
    if (TimerPortal >= TimePortal) {
        const eng::Vec3 own = gameObject().position();
        if (PortalPrefab) scene().instantiate(*PortalPrefab, {kPortalSpawnX, own.y, own.z});
        TimerPortal = 0;
    }
}

void Parallaxer::SpawnMob() {
    if (TimerMob >= TimeMob) {
        const float y = random().floatRange(kSpawnMinY, kSpawnMaxY);
        WhereToSpawn_Mob = {kMobSpawnX, y};
        Alert_Mob();
        ENG_CHECK(!MobPrefab.empty(), "Parallaxer.MobPrefab needs at least one enemy template");
        const int k = random().intRange(0, static_cast<int>(MobPrefab.size()));
        eng::GameObject& mob = scene().instantiate(*MobPrefab[static_cast<std::size_t>(k)], {kMobSpawnX, y, 0});
        WhereToSpawn_Mob.x = MobSpawnX(mob);
        mob.setPosition({WhereToSpawn_Mob.x, y, 0});
        TimerMob = 0;
    }
}

float Parallaxer::MobSpawnX(const eng::GameObject& mob) const {
    const auto* alert = mob.get<AlertInMob>();
    const float reach = alert ? alert->Reach : 0;
    const float room = kAlertLeadSeconds * leftwardSpeed(mob) * GameHelper::kSuperGameSpeed;
    return std::max(kMobSpawnX, _GameHelper->RightBorder + reach + room);
}

void Parallaxer::SpawnCrystal() {
    if (TimerCrystal > TimeCrystal) {
        const float y = random().floatRange(kSpawnMinY, kSpawnMaxY);
        if (Crystal_Prefab) scene().instantiate(*Crystal_Prefab, {kCrystalSpawnX, y, 0});
        TimerCrystal = 0;
    }
}

void Parallaxer::SpawnPortalBonus() {
    if (TimerBonusPortal >= TimeBonusPortal) {
        const eng::Vec3 own = gameObject().position();
        if (PortalPrefab_Bonus) scene().instantiate(*PortalPrefab_Bonus, {kPortalSpawnX, own.y, own.z});
        TimerBonusPortal = 0;
    }
}

void Parallaxer::SpawnBonusCrystals() {
    if (TimerBonusCrystals >= TimeBonusCrystals) {
        ENG_CHECK(!Crystal_Bonus_Prefab.empty(), "Parallaxer.Crystal_Bonus_Prefab needs at least one group");
        const int k = random().intRange(0, static_cast<int>(Crystal_Bonus_Prefab.size()));
        scene().instantiate(*Crystal_Bonus_Prefab[static_cast<std::size_t>(k)],
                            {kBonusCrystalsSpawnX, 0, gameObject().position().z});
        TimerBonusCrystals = 0;
    }
}

void Parallaxer::Alert_Mob() {
    WhereToSpawn_Alert = {Alert_Position_X, WhereToSpawn_Mob.y};
    if (!Alert_Obj) return;
    Alert_Obj->show();
    Alert_Obj->setPosition({Alert_Position_X, WhereToSpawn_Alert.y, 0});
}

void Parallaxer::RightBorder_Calc() {
    Alert_Position_X = _GameHelper->RightBorder - kAlertInset;
    // A relative move from where the scene placed the marker; every enemy then sets it absolutely.
    if (Alert_Obj) Alert_Obj->translate({Alert_Position_X, 0, 0});
}
