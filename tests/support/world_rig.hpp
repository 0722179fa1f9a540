#pragma once
// A headless run scene cut down to the world: the camera, the inventory holder, the achievement
// counters, a run controller that the test drives by hand (its own start and frames are off, so
// gameOver, GameSpeed and the flags are whatever the test sets), the music helper with short
// clips, and the scroller with simple tagged templates. A test adds what else it needs.
//
// With `withRun` the run controller runs for real, with the pause script, the analytics logger and
// a craft that carries its flight controller and its contact handler (gravity off, so it hovers
// where a test puts it); `startRun()` starts a run and ends its countdown at once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/animator.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/text_renderer.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "run/pause_script.hpp"
#include "run/player_body.hpp"
#include "run/tap_controller.hpp"
#include "support/fake_context.hpp"
#include "world/alert_in_mob.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"
#include "world/text_gold.hpp"
#include "world/text_life.hpp"

namespace worldtest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A clip of the given length in seconds, silent; the audio model only counts its time.
inline eng::ClipPtr clip(const std::string& name, float seconds) {
    const int rate = 1000;
    return eng::makePcmClip(name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f), rate);
}

struct RigOptions {
    int obstacles = 4;          // pool templates "Obstacle1" … "ObstacleN"
    int enemies = 2;            // enemy templates "Mob1" … (tag "Mob", with an AlertInMob)
    bool withParallaxer = true;
    bool withRun = false;       // a real run controller and a craft with its contact handler
    float cameraAspect = 16.0f / 9.0f;
    std::function<void(eng::Scene&)> more;  // the test's own objects, built with the scene
};

struct WorldRig {
    testing_support::FakeContext fake;
    eng::Engine engine;
    RigOptions options;

    GameHelper* game = nullptr;
    InvHelper* inv = nullptr;
    AchivHelper* achiv = nullptr;
    MusicHelper* music = nullptr;
    Parallaxer* par = nullptr;
    eng::Camera* camera = nullptr;
    eng::GameObject* alert = nullptr;
    eng::Animator* cameraRig = nullptr;
    // With withRun:
    eng::GameObject* craft = nullptr;
    TapController* tap = nullptr;
    PlayerBody* body = nullptr;
    eng::Animator* craftAnim = nullptr;
    eng::Animator* shield = nullptr;
    eng::GameObject* lifeTextAt = nullptr;
    eng::GameObject* goldTextAt = nullptr;
    const eng::Template* hitTemplate = nullptr;
    std::vector<const eng::Template*> obstacleTemplates, enemyTemplates, bonusCrystalTemplates;
    const eng::Template* crystalTemplate = nullptr;
    const eng::Template* portalTemplate = nullptr;
    const eng::Template* bonusPortalTemplate = nullptr;

    explicit WorldRig(RigOptions o = {}, std::function<void(store::PrefsStore&)> beforeLoad = {}) : options(std::move(o)) {
        // The in-run tutorial is over for this player unless the test says otherwise.
        fake.prefs->setFloat("TrainingCount", 10);
        if (beforeLoad) beforeLoad((*fake.prefs));
        engine.scenes().add("world", [this](eng::Scene& s) { build(s); });
        engine.scenes().load(0);
    }

    eng::Scene& scene() { return engine.scene(); }
    void frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(seconds);
    }
    void frame(float seconds = kFrame) { engine.frame(seconds); }

    // Puts the run live at a speed, as the end of a countdown does.
    void goLive(float speed = 1.2f) {
        game->gameOver = false;
        game->GameSpeed = speed;
        game->StartAnimBG = true;
        inv->PauseCounter = 0;
    }

    // From the start page to a live run, as the end of the countdown leaves it (withRun only).
    void startRun() {
        frame(0);
        game->StartGame();
        game->OnCountdownFinished();
        frame(0);
    }

    std::vector<eng::GameObject*> tagged(std::string_view tag) { return scene().findAllWithTag(tag); }
    int count(std::string_view tag) { return static_cast<int>(tagged(tag).size()); }

private:
    static const eng::Template& taggedTemplate(eng::Scene& s, std::string name, std::string tag,
                                               std::function<void(eng::GameObject&)> more = {}) {
        return s.addTemplate(std::move(name), [tag = std::move(tag), more = std::move(more)](eng::GameObject& root) {
            root.setTag(tag);
            if (more) more(root);
        });
    }

    void build(eng::Scene& s) {
        auto& rigObj = s.create("CameraRig");
        cameraRig = &rigObj.add<eng::Animator>();
        cameraRig->addTrigger("Shake", "Shake");
        auto& cam = s.create("Main Camera", &rigObj);
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        camera = &cam.add<eng::Camera>();
        camera->orthographicSize = 3.2f;
        camera->aspect = options.cameraAspect;

        auto& invObj = s.create("InvHelper");
        invObj.setTag("InvHelper");
        inv = &invObj.add<InvHelper>(fake.context, InvHelper::Layout{0, 1, 3});
        achiv = &s.create("AchivHelper").add<AchivHelper>(*fake.prefs);

        // Without withRun the run controller's start and frames stay off, and its borders are
        // measured here by hand, as its start would.
        game = &s.create("GameHelper").add<GameHelper>(fake.context);
        if (!options.withRun) {
            game->setEnabled(false);
            game->World_Point();
        }

        buildMusic(s);
        buildTemplates(s);

        auto& alertObj = s.create("Alert_Obj");
        alert = &alertObj;

        if (options.withParallaxer) {
            auto& parObj = s.create("Parallaxer");
            parObj.setPosition({0, 0.5f, 0});
            par = &parObj.add<Parallaxer>();
            par->Prefabs = obstacleTemplates;
            par->shiftSpeed = -2.5f;
            par->spawnRate = 2.5f;
            par->ySpawnRange = {-2, 2};
            par->defaultSpawnPos = {7.5f, 0, 0};
            par->targetAspectRatio = {16, 9};
            par->PortalPrefab = portalTemplate;
            par->PortalPrefab_Bonus = bonusPortalTemplate;
            par->MobPrefab = enemyTemplates;
            par->Crystal_Prefab = crystalTemplate;
            par->Crystal_Bonus_Prefab = bonusCrystalTemplates;
            par->Alert_Obj = alertObj;
            // As in the run: the scroller's start reads the borders the controller's start measures.
            s.startBefore<GameHelper, Parallaxer>();
        }
        if (options.withRun) buildRun(s);
        if (options.more) options.more(s);
    }

    void buildMusic(eng::Scene& s) {
        auto& musicObj = s.create("MusicHelper");
        music = &musicObj.add<MusicHelper>(*fake.prefs);
        auto source = [&](const char* name) {
            return eng::Ref<eng::AudioSource>(s.create(name, &musicObj).add<eng::AudioSource>());
        };
        music->MusicAudioSource = source("Music");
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
        music->Effect_Portal->clip = clip("portal", 0.5f);
        music->Effect_BonusPortal = source("Effect_BonusPortal");
        music->Effect_BonusPortal->clip = clip("bonus-portal", 0.5f);
        music->Effect_Rocket = source("Effect_Rocket");
        music->Effect_Rocket->clip = clip("rocket", 0.5f);
    }

    void buildTemplates(eng::Scene& s) {
        // Each obstacle is a root tagged "Asteroid" with one deadly part, as the run's are.
        for (int i = 1; i <= options.obstacles; ++i)
            obstacleTemplates.push_back(&taggedTemplate(s, "Obstacle" + std::to_string(i), "Asteroid", [](eng::GameObject& root) {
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
        hitTemplate = &s.addTemplate("Hit", {});
    }

    void buildRun(eng::Scene& s) {
        s.create("PauseScript").add<PauseScript>();
        s.create("FirebaseAnalyticsScript").add<FirebaseAnalyticsScript>(fake.analytics);

        auto& c = s.create("Player");
        craft = &c;
        c.setTag("PlayerObject");
        c.setPosition({-3, 0, 0});
        auto& rb = c.add<eng::Rigidbody2D>();
        rb.gravityScale = 0;
        rb.freezeRotation = true;
        c.add<eng::CircleCollider2D>(0.3f).isTrigger = true;
        craftAnim = &c.add<eng::Animator>();
        craftAnim->addTrigger("Die", "Die");
        auto& shieldObj = s.create("Shield_Anim", &c);
        shield = &shieldObj.add<eng::Animator>();
        shield->addTrigger("Shield_Anim", "Shield_Anim");
        tap = &c.add<TapController>();
        tap->PlayerPrefap = &c;
        tap->startPos = {-3, 0, 0};
        tap->Shield_Anim = shield;
        tap->ShakeCamera = cameraRig;
        tap->Damage_Anim = hitTemplate;

        body = &c.add<PlayerBody>(*fake.prefs);
        body->LifeTextObj = &s.addTemplate("LifeText", [](eng::GameObject& root) {
            auto& text = root.add<eng::TextRenderer>();
            root.add<TextLife>().ThisText = text;
        });
        body->GoldTextObj = &s.addTemplate("GoldText", [](eng::GameObject& root) {
            auto& text = root.add<eng::TextRenderer>();
            root.add<TextGold>().ThisText = text;
        });
        lifeTextAt = &s.create("LifeText_SpawnPos", &c);
        lifeTextAt->setLocalPosition({0, 0.5f, 0});
        goldTextAt = &s.create("GoldText_SpawnPos", &c);
        goldTextAt->setLocalPosition({0, 0.4f, 0});
        body->LifeText_SpawnPos = lifeTextAt;
        body->GoldText_SpawnPos = goldTextAt;
    }
};

}  // namespace worldtest
