/*
 * Builds the small scene that the world tests run in and fills the rig's pointers to its parts.
 * Order matters: the camera gets its size and aspect before the run controller is created, since
 * the controller's borders are set in its creation step. Templates and the alert marker come
 * before the scroller, which is handed both. The test's own builder goes last, so it can find and
 * change what was made before it.
 */
#include "world_rig.hpp"

#include "world/alert_in_mob.hpp"

namespace worldtest {

void WorldRig::build(eng::Scene& s) {
    auto& cam = s.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -10});
    camera = &cam.add<eng::Camera>();
    // Half the view's height in world units. At 16:9 the right border is then 3.2 × 16 / 9, about
    // 5.69.
    camera->orthographicSize = 3.2f;
    camera->aspect = options.cameraAspect;

    auto& invObj = s.create("InvHelper");
    invObj.setTag("InvHelper");
    inv = &invObj.add<InvHelper>(fake.context, InvHelper::Layout{0, 1, 3});
    achiv = &s.create("AchivHelper").add<AchivHelper>((*fake.prefs));

    // The run controller's borders come from its creation step; its start and frames stay off.
    game = &s.create("GameHelper").add<GameHelper>(fake.context);
    game->setEnabled(false);

    auto& musicObj = s.create("MusicHelper");
    music = &musicObj.add<MusicHelper>((*fake.prefs));
    // Gives each sound its own child object under the music helper, so each source holds its own
    // clip and playing state.
    auto source = [&](const char* name) { return eng::Ref<eng::AudioSource>(s.create(name, &musicObj).add<eng::AudioSource>()); };
    music->MusicAudioSource = source("Music");
    // Music clips last 3 s, which is 180 frames of kFrame, so a test can play one to its end
    // quickly.
    music->musicClips = {clip("regular-a", 3), clip("regular-b", 3)};
    music->TopMusic = {clip("top-a", 3), clip("top-b", 3)};
    music->musicBonus = {clip("bonus-a", 3)};
    music->Effect_Die = source("Effect_Die");
    music->Clip_Die = {clip("die-a", 1), clip("die-b", 1)};
    music->Effect_Crystal = source("Effect_Crystal");
    music->Clip_Crystal = {clip("crystal", 0.5f)};
    music->Effect_Start = source("Effect_Start");
    music->Clip_Start = {clip("start", 0.5f)};
    music->Effect_Overload = source("Effect_Overload");
    music->Clip_Overload = {clip("overload", 0.5f)};
    music->Effect_Damage = source("Effect_Damage");
    music->Clip_Damage = {clip("damage", 0.5f)};
    music->Effect_Kelt = source("Effect_Kelt");
    music->Clip_Kelt = {clip("kelt", 0.5f)};
    music->Effect_Portal = source("Effect_Portal");
    // The clip goes straight onto the source here, not into a list on the helper, so the source
    // must be assigned first.
    music->Effect_Portal->clip = clip("portal", 0.5f);
    music->Effect_BonusPortal = source("Effect_BonusPortal");
    music->Effect_BonusPortal->clip = clip("bonus-portal", 0.5f);
    music->Effect_Rocket = source("Effect_Rocket");
    music->Effect_Rocket->clip = clip("rocket", 0.5f);

    // Each obstacle is a root tagged "Asteroid" with one deadly part, as the run's are.
    for (int i = 1; i <= options.obstacles; ++i)
        obstacleTemplates.push_back(&taggedTemplate(s, "Obstacle" + std::to_string(i), "Asteroid", [](eng::GameObject& root) {
            // The deadly tag sits on a child and the root keeps "Asteroid", so a search by the
            // root's tag counts whole obstacles and not their parts.
            root.scene().create("Part", &root).setTag("DeadZone");
        }));
    for (int i = 1; i <= options.enemies; ++i)
        enemyTemplates.push_back(&taggedTemplate(s, "Mob" + std::to_string(i), "Mob", [](eng::GameObject& root) {
            root.add<AlertInMob>();
        }));
    crystalTemplate = &taggedTemplate(s, "Crystal", "CrystalZone");
    portalTemplate = &taggedTemplate(s, "Portal", "Portal");
    bonusPortalTemplate = &taggedTemplate(s, "PortalBonus", "Portal_Bonus");
    bonusCrystalTemplates = {&taggedTemplate(s, "BonusCrystals1", "Big_CrystalZone"),
                             &taggedTemplate(s, "BonusCrystals2", "Big_CrystalZone")};

    auto& alertObj = s.create("Alert_Obj");
    alert = &alertObj;

    // Without the scroller, par stays null, and a test that asks for this must not use it.
    if (options.withParallaxer) {
        auto& parObj = s.create("Parallaxer");
        parObj.setPosition({0, 0.5f, 0});
        par = &parObj.add<Parallaxer>();
        par->Prefabs = obstacleTemplates;
        par->shiftSpeed = -2.5f;
        par->spawnRate = 2.5f;
        par->ySpawnRange = {-2, 2};
        // Beyond the right border of about 5.69 at 16:9, so a new obstacle starts out of view.
        par->defaultSpawnPos = {7.5f, 0, 0};
        par->targetAspectRatio = {16, 9};
        par->PortalPrefab = portalTemplate;
        par->PortalPrefab_Bonus = bonusPortalTemplate;
        par->MobPrefab = enemyTemplates;
        par->Crystal_Prefab = crystalTemplate;
        par->Crystal_Bonus_Prefab = bonusCrystalTemplates;
        par->Alert_Obj = alertObj;
    }
    if (options.more) options.more(s);
}

}  // namespace worldtest
