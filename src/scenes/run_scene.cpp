#include "scenes/run_scene.hpp"

#include <cmath>

#include "platform/engine/animator.hpp"
#include "platform/engine/app_events.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/hooks.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/services/game_config.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"
#include "run/countdown_text.hpp"
#include "run/game_helper.hpp"
#include "run/highscore_text.hpp"
#include "run/pause_script.hpp"
#include "run/tap_controller.hpp"
#include "run/trainig_effect.hpp"
#include "content/art.hpp"
#include "scenes/loading_panel.hpp"
#include "scenes/menu_kit.hpp"
#include "scenes/ui_kit.hpp"
#include "menus/scene_loading.hpp"
#include "menus/skin_manager.hpp"
#include "scenes/scene_list.hpp"
#include "world/music_helper.hpp"
#include "world/kelt_false.hpp"
#include "world/parallaxer.hpp"
#include "scenes/templates/run_world.hpp"

namespace scenes {

namespace {

using content::ArtId;
using eng::Color;

eng::SpritePtr art(ArtId id) { return content::sprite(id); }
using eng::GameObject;
using eng::Rect;
using eng::Scene;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold = Color::rgba8(255, 214, 92);
constexpr Color kCyan = Color::rgba8(120, 235, 255);
constexpr Color kDim{0, 0, 0, 0.55f};

// A world sprite on its own object.
eng::SpriteRenderer& sprite(Scene& s, const std::string& name, GameObject* parent, eng::Vec3 local,
                            eng::SpritePtr art, int order, eng::Vec2 size = {}) {
    auto& o = s.create(name, parent);
    o.setLocalPosition(local);
    auto& r = o.add<eng::SpriteRenderer>();
    r.sprite = std::move(art);
    r.sortingLayer = 1;
    r.sortingOrder = order;
    r.size = size;
    return r;
}

void setAlpha(GameObject& o, float a) {
    if (auto* r = o.get<eng::SpriteRenderer>()) r->color.a = a;
    if (auto* i = o.get<eng::Image>()) i->color.a = a;
}

// An animator that rests in "Off" (invisible) and plays `state` once when its trigger fires.
eng::Animator& burst(GameObject& o, const std::string& trigger, float seconds, float grow) {
    auto& a = o.add<eng::Animator>();
    a.addState({.state = "Off", .length = 1, .loop = true, .sample = [](GameObject& g, float) {
                    g.setLocalScale({0, 0});
                }});
    a.addState({.state = trigger, .length = seconds, .next = "Off", .sample = [grow](GameObject& g, float t) {
                    const float s = 0.6f + grow * t;
                    g.setLocalScale({s, s});
                    setAlpha(g, 1 - t);
                }});
    a.addTrigger(trigger, trigger);
    return a;
}

struct Craft {
    GameObject* root;
    TapController* tap;
};

Craft buildCraft(Scene& s, float skin) {
    auto& craft = s.create("Player");
    craft.setTag("PlayerObject");
    craft.setPosition(kCraftStart);

    // Tuned so a held control climbs at about 3 units per second (the velocity is zeroed and a
    // force of 150 acts over each 0.02 s step), a full tank climbs about one second, and a
    // released craft falls slowly enough to catch.
    auto& body = craft.add<eng::Rigidbody2D>();
    body.bodyType = eng::BodyType::Dynamic;
    body.mass = 1;
    body.gravityScale = 1.6f;
    body.linearDrag = 0.5f;
    body.freezeRotation = true;
    auto& hit = craft.add<eng::CircleCollider2D>();
    hit.radius = 0.3f;
    hit.isTrigger = true;

    // The craft's own animator: idle, and the death spin.
    auto& anim = craft.add<eng::Animator>();
    anim.addState({.state = "Idle", .length = 1, .loop = true, .sample = [](GameObject& g, float) {
                       g.setLocalScale({1, 1});
                   }});
    anim.addState({.state = "Die", .length = 0.9f, .next = "Idle", .sample = [](GameObject& g, float t) {
                       g.setLocalRotation(720 * t);
                       const float k = 1 - 0.5f * std::sin(t * 3.14159f);
                       g.setLocalScale({k, k});
                   }});
    anim.addTrigger("Die", "Die");

    auto& bodySprite =
        sprite(s, "UFO_Body", &craft, {0, 0, 0}, content::saucerSprite(static_cast<int>(skin)), 10, {0.9f, 0.9f});
    // The craft wears the helmet selected in the menu, put on when the run starts.
    auto& helmet = bodySprite.gameObject().add<SkinManager>();
    helmet.PlayerSpriteRenderer = &bodySprite;
    for (int i = 0; i < content::kSkinCount; ++i) helmet.PlayerSprites.push_back(content::saucerSprite(i));
    auto& tapAnim = bodySprite.gameObject().add<eng::Animator>();
    tapAnim.addState({.state = "Idle", .length = 1, .loop = true, .sample = [](GameObject& g, float) {
                          g.setLocalScale({1, 1});
                      }});
    tapAnim.addState({.state = "Flap", .length = 0.18f, .next = "Idle", .sample = [](GameObject& g, float t) {
                          const float k = 0.08f * std::sin(t * 3.14159f);
                          g.setLocalScale({1 + k, 1 - k});
                      }});
    tapAnim.addTrigger("Flap", "Flap");

    auto& flame = sprite(s, "UFO_Fire_Anim", &craft, {0, -0.42f, 0}, art(ArtId::ThrustFlame), 9, {0.35f, 0.5f});
    auto& flicker = flame.gameObject().add<eng::Animator>();
    flicker.addState({.state = "Burn", .length = 0.2f, .loop = true, .sample = [](GameObject& g, float t) {
                          const float k = 0.85f + 0.15f * std::sin(t * 6.2832f);
                          g.setLocalScale({1, k});
                      }});
    flame.gameObject().hide();

    auto& smoke = sprite(s, "Smoke_Anim", &craft, {-0.35f, 0.1f, 0}, art(ArtId::Smoke), 11, {0.6f, 0.6f});
    auto& puff = smoke.gameObject().add<eng::Animator>();
    puff.addState({.state = "Puff", .length = 0.8f, .loop = true, .sample = [](GameObject& g, float t) {
                       g.setLocalPosition({-0.35f - 0.5f * t, 0.1f + 0.3f * t, 0});
                       g.setLocalScale({0.6f + t, 0.6f + t});
                       setAlpha(g, 0.8f * (1 - t));
                   }});
    smoke.gameObject().hide();

    auto& explosion = sprite(s, "Explosion_Anim", &craft, {0, 0, 0}, art(ArtId::Explosion), 12, {1.4f, 1.4f});
    burst(explosion.gameObject(), "Explosion_Anim", 0.5f, 1.2f);
    auto& shield = sprite(s, "Shield_Anim", &craft, {0, 0, 0}, art(ArtId::ShieldRing), 12, {1.3f, 1.3f});
    burst(shield.gameObject(), "Shield_Anim", 0.6f, 0.7f);

    // The magnet: a circle trigger around the craft that pulls crystals in.
    auto& magnet = s.create("Magnet", &craft);
    auto& reach = magnet.add<eng::CircleCollider2D>();
    reach.isTrigger = true;
    reach.radius = 0.6f;
    auto& pull = magnet.add<eng::PointEffector2D>();
    pull.forceMagnitude = -20;
    pull.affectedTags = {"CrystalZone", "Big_CrystalZone"};

    // The revival ring shown while a continued run counts down.
    auto& marn = sprite(s, "MarnObj", &craft, {0, 0, 0}, art(ArtId::ShieldRing), 13, {1.6f, 1.6f});
    marn.color = kGold;
    marn.gameObject().hide();

    auto& tap = craft.add<TapController>();
    tap.PlayerPrefap = &craft;
    tap.startPos = kCraftStart;
    tap.UFO_Fire_Anim = &flame.gameObject();
    tap.UFO_Tap_Anim = &tapAnim;
    tap.Smoke_Anim = &smoke.gameObject();
    tap.Explosion_Anim = explosion.gameObject().get<eng::Animator>();
    tap.Shield_Anim = shield.gameObject().get<eng::Animator>();
    tap.MagniteForceObj = &pull;
    tap.MagniteRadiusObj = &reach;
    return {&craft, &tap};
}

// --- what lives here, or arrives with the first scene ----------------------------------------------

InvHelper& addKeepers(Scene& s, const services::GameContext& ctx) {
    const auto& cfg = ctx.config;
    auto& invObj = s.create("InvHelper");
    invObj.setTag("InvHelper");
    auto& inv = invObj.add<InvHelper>(ctx, InvHelper::Layout{cfg.run.gem, cfg.run.life, cfg.run.lifeMax});
    s.create("AchivHelper").add<AchivHelper>(ctx.prefs);
    s.create("FirebaseAnalyticsScript").add<FirebaseAnalyticsScript>(ctx.analytics);
    return inv;
}

// --- the camera rig and the deadly borders ---------------------------------------------------------

// The camera is a child of the rig, so the rig's "Shake" can move it.
eng::Animator& buildCameraRig(Scene& s) {
    auto& rig = s.create("CameraRig");
    auto& camObj = s.create("Main Camera", &rig);
    camObj.setTag("MainCamera");
    camObj.setLocalPosition({0, 0, -10});
    auto& cam = camObj.add<eng::Camera>();
    cam.orthographicSize = kViewHalfHeight;
    cam.background = Color::rgba8(6, 8, 24);
    auto& shake = rig.add<eng::Animator>();
    shake.addState({.state = "Idle", .length = 1, .loop = true, .sample = [&camObj](GameObject&, float) {
                        camObj.setLocalPosition({0, 0, -10});
                    }});
    shake.addState({.state = "Shake", .length = 0.35f, .next = "Idle", .sample = [&camObj](GameObject&, float t) {
                        const float a = 0.12f * (1 - t);
                        camObj.setLocalPosition({a * std::sin(t * 90), a * std::cos(t * 70), -10});
                    }});
    shake.addTrigger("Shake", "Shake");
    return shake;
}

// Just above and below the view.
void buildBorders(Scene& s) {
    for (float side : {1.0f, -1.0f}) {
        auto& border = s.create(side > 0 ? "TopBorder" : "BottomBorder");
        border.setTag("DeadZone");
        border.setPosition({0, side * (kViewHalfHeight + 0.35f), 0});
        auto& body = border.add<eng::Rigidbody2D>();
        body.bodyType = eng::BodyType::Static;
        auto& box = border.add<eng::BoxCollider2D>();
        box.size = {40, 0.4f};
        box.isTrigger = true;
    }
}

// --- backgrounds: one normal background at a time, the bonus one, two flashes -----------------------

void buildBackgrounds(Scene& s, GameHelper& game) {
    // Each covers the view and repeats sideways, so scrolling its texture never shows a seam.
    auto backdrop = [&s](const std::string& name, eng::SpritePtr art, int layer, bool shown) -> GameObject* {
        auto& r = sprite(s, name, nullptr, {0, 0, 5}, std::move(art), 0,
                         {2 * kViewHalfHeight * 16 / 9, 2 * kViewHalfHeight});
        r.sortingLayer = layer;
        r.tiled = true;
        r.gameObject().setActive(shown);
        return &r.gameObject();
    };
    const auto backgrounds = content::backgrounds();
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        game.BG.emplace_back(backdrop("BG" + std::to_string(i + 1), backgrounds[i], -10, true));
    game.BonusLevel_BG = backdrop("BonusLevel_BG", art(ArtId::BonusBackground), -10, false);
    game.BG_Bonus_Effect = backdrop("BG_Bonus_Effect", art(ArtId::BonusFlash), -9, false);
    game.BG_Portal_Effect = backdrop("BG_Portal_Effect", art(ArtId::PortalFlash), -9, false);
}

// The revival ring plays once when a continue shows it, then hides itself.
void animateRevivalRing(Scene& s, GameHelper& game) {
    GameObject* marn = s.findByName("MarnObj");
    auto& marnEnd = marn->add<KeltFalse>();
    auto& marnAnim = marn->add<eng::Animator>();
    marnAnim.addState({.state = "Revive", .length = 1.5f, .sample = [](GameObject& g, float t) {
                           const float k = 1.6f - 0.6f * t;
                           g.setLocalScale({k, k});
                           setAlpha(g, 1 - t * t);
                       },
                       .onEnd = [&marnEnd] { marnEnd.MarnEndAnim(); }});
    game.MarnObj = marn;
}

// --- the HUD ---------------------------------------------------------------------------------------

GameObject& buildHud(Scene& s, GameHelper& game, TapController& tap) {
    auto& hud = ui::canvas(s, "HUD", 0);
    // The thrust control covers the play field; the blocker lies over it during an overload.
    auto& thrustObj = ui::node(s, "TopButtonDown", hud, {0, 0, eng::kUiWidth, eng::kUiHeight});
    thrustObj.add<eng::Image>().color = {0, 0, 0, 0};
    auto& thrust = thrustObj.add<eng::Button>();
    thrust.action = "thrust";
    thrust.onPress = [&tap] { tap.TopButtonDown(); };
    thrust.onRelease = [&tap] { tap.StopSpeedPlayer(); };
    auto& blocker = ui::node(s, "Block_Benz_Button", hud, {0, 0, eng::kUiWidth, eng::kUiHeight});
    blocker.add<eng::Image>().color = {0.6f, 0.05f, 0.05f, 0.12f};
    blocker.hide();
    tap.Block_Benz_Button = &blocker;

    ui::image(s, "DistanceIcon", hud, {40, 30, 70, 70}, art(ArtId::IconStar));
    game.DistanceText = &ui::text(s, "DistanceText", hud, {125, 22, 500, 90}, "0", 72, kWhite, eng::TextAlign::Left);
    ui::image(s, "GemIcon", hud, {44, 120, 62, 62}, art(ArtId::IconGem));
    game.crystalText = &ui::text(s, "crystalText", hud, {125, 118, 400, 70}, "0", 52, kGold, eng::TextAlign::Left);

    game.LifeImg1 = &ui::image(s, "LifeImg1", hud, {40, 200, 64, 64}, art(ArtId::IconHeart)).gameObject();
    game.LifeImg2 = &ui::image(s, "LifeImg2", hud, {112, 200, 64, 64}, art(ArtId::IconHeart)).gameObject();
    game.LifeImg3 = &ui::image(s, "LifeImg3", hud, {184, 200, 64, 64}, art(ArtId::IconHeart)).gameObject();

    // Super gauge, top centre.
    ui::image(s, "SuperFrame", hud, {660, 30, 600, 44}, art(ArtId::BarBack));
    auto& superBar =
        ui::image(s, "SuperCDImg", hud, {666, 36, 588, 32}, art(ArtId::BarFill), Color::rgba8(255, 90, 220));
    superBar.fillAmount = 0;
    game.SuperCDImg = &superBar;
    ui::image(s, "SuperIcon", hud, {596, 24, 56, 56}, art(ArtId::IconSuper));
    game.SuperCDText = &ui::text(s, "SuperCDText", hud, {1270, 24, 200, 56}, "0%", 44, kWhite, eng::TextAlign::Left);

    // Fuel, bottom left.
    auto& benz = ui::image(s, "Benz_Img", hud, {40, 960, 80, 80}, art(ArtId::IconFuel));
    tap.Benz_Img = &benz.gameObject();
    auto& overload = ui::image(s, "Overload_Img", hud, {40, 960, 80, 80}, art(ArtId::IconOverload));
    overload.gameObject().hide();
    tap.Overload_Img = &overload.gameObject();
    auto& green = ui::image(s, "GreenBenzObj", hud, {40, 960, 80, 80}, art(ArtId::IconFuelSuper));
    green.gameObject().hide();
    game.GreenBenzObj = &green.gameObject();
    ui::image(s, "FuelFrame", hud, {130, 980, 420, 40}, art(ArtId::BarBack));
    tap.BarSlider = &ui::image(s, "BarSlider", hud, {136, 986, 408, 28}, art(ArtId::BarFill), kCyan);
    tap.Benzine_Text = &ui::text(s, "Benzine_Text", hud, {560, 966, 200, 70}, "100%", 48, kWhite, eng::TextAlign::Left);

    // Rocket dial, bottom right.
    ui::image(s, "RocketDialBack", hud, {1750, 910, 130, 130}, art(ArtId::IconRocket), {1, 1, 1, 0.35f});
    auto& dial = ui::image(s, "RocketCDImg", hud, {1750, 910, 130, 130}, art(ArtId::IconRocket));
    dial.fillMethod = eng::FillMethod::Radial;
    tap.RocketCDImg = &dial;
    tap.RocketCDText = &ui::text(s, "RocketCDText", hud, {1560, 945, 175, 60}, "", 48, kWhite, eng::TextAlign::Right);
    return hud;
}

// The pause and its button, top right of the HUD.
PauseScript& buildPause(Scene& s, GameObject& hud, GameHelper& game) {
    auto& pauseScript = s.create("PauseScript").add<PauseScript>();
    // Leaving the window or the app pauses a run under way (the frontend tells the scene's listeners).
    pauseScript.gameObject().add<eng::FocusHook>().onLost = [&pauseScript] { pauseScript.OnFocusLost(); };
    auto& pauseButton = ui::button(s, "PauseButton", hud, {1780, 28, 110, 110}, art(ArtId::IconPause), "",
                                   [&pauseScript] { pauseScript.PauseGame(); });
    pauseButton.action = "pause";
    pauseButton.interactable = false;  // greyed on the start page the scene opens on, until a run is under way
    game.PauseButton = &pauseButton.gameObject();
    return pauseScript;
}

// Super-phase screen effects: they tint and streak, they never take the pointer.
// They lie under the HUD, and the lines are faint, so the gauges stay readable at full speed.
void buildSuperEffects(Scene& s, GameHelper& game, GameObject& craft) {
    auto& effects = ui::canvas(s, "Effects", -1);
    game.RedEffectObj =
        &ui::image(s, "RedEffectObj", effects, {0, 0, 1920, 1080}, art(ArtId::RedVignette), {1, 1, 1, 0.8f})
             .gameObject();
    game.AnimeLineObj =
        &ui::image(s, "AnimeLineObj", effects, {0, 0, 1920, 1080}, art(ArtId::SpeedLines), {1, 1, 1, 0.35f})
             .gameObject();
    auto& aura = sprite(s, "SuperEffectObj", &craft, {0, 0, 0}, art(ArtId::SuperAura), 8, {1.8f, 1.8f});
    game.SuperEffectObj = &aura.gameObject();
}

// --- the pages -------------------------------------------------------------------------------------

void buildStartPage(Scene& s, GameObject& pages, GameHelper& game, const services::Localization& texts) {
    auto& start = ui::node(s, "StartPage", pages, {0, 0, 1920, 1080});
    ui::text(s, "Title", start, {0, 180, 1920, 200}, "SAUCER", 180, kCyan);
    menu_kit::captionButton(
        s, "StartGame", start, {660, 560, 600, 150}, art(ArtId::ButtonWide), texts.text("Run.Start"),
        [&game] { game.StartGame(); }, 72);
    auto& record = ui::node(s, "RecordPanel", start, {660, 430, 600, 90});
    game.RecordPanel = &record;
    game.DistanceRecord_Text = &ui::text(s, "DistanceRecord_Text", record, {0, 0, 600, 90}, "", 52, kGold);
    game.DistanceRecord_Text->oneLine = true;
    menu_kit::captionButton(
        s, "LadderUI", start, {660, 740, 290, 110}, art(ArtId::ButtonWide), texts.text("Run.Leaderboard"),
        [&game] { game.LadderUI(); }, 40);
    menu_kit::captionButton(
        s, "AchievsUI", start, {970, 740, 290, 110}, art(ArtId::ButtonWide), texts.text("Run.Achievements"),
        [&game] { game.AchievsUI(); }, 40);
    game.StartPage = &start;
    start.add<eng::ShowHook>().onShown = [&game] { game.RecordPanel_Prov(); };
}

void buildCountdownPage(Scene& s, GameObject& pages, GameHelper& game) {
    auto& countdownPage = ui::node(s, "CountdownPage", pages, {0, 0, 1920, 1080});
    auto& countText = ui::text(s, "CountdownText", countdownPage, {760, 360, 400, 300}, "3", 260, kWhite);
    countText.gameObject().add<CountdownText>();
    countdownPage.hide();
    game.CountdownPage = &countdownPage;
}

void buildGameOverPage(Scene& s, GameObject& pages, GameHelper& game, const services::GameContext& ctx) {
    const services::Localization& texts = ctx.localization;
    auto& gameOverPage = ui::node(s, "GameOverPage", pages, {0, 0, 1920, 1080});
    ui::shade(s, "GameOverShade", gameOverPage, {0, 0, 1920, 1080}, kDim);
    ui::image(s, "GameOverPanel", gameOverPage, {560, 150, 800, 780}, art(ArtId::Panel)).sliced = true;
    // The texts keep clear of the panel's frame; each is drawn smaller where a language needs it.
    ui::text(s, "GameOverTitle", gameOverPage, {610, 190, 700, 120}, texts.text("Run.GameOver"), 96,
             Color::rgba8(255, 110, 140))
        .oneLine = true;
    auto& highscore = ui::text(s, "HighscoreText", gameOverPage, {610, 300, 700, 70}, "", 48, kGold);
    highscore.oneLine = true;
    highscore.gameObject().add<HighscoreText>(ctx.prefs, texts);
    // This run's distance, as the HUD shows it, each time the page comes up.
    auto& runDistance = ui::text(s, "RunDistanceText", gameOverPage, {610, 360, 700, 60}, "", 40, kWhite);
    runDistance.oneLine = true;
    gameOverPage.add<eng::ShowHook>().onShown = [&runDistance, &game, &texts] {
        runDistance.text = texts.text("Run.Distance") + ": " + eng::formatDistance(game.DistanceValue);
    };
    game.ContinueButton = &menu_kit::captionButton(
                               s, "ContinueButton", gameOverPage, {660, 430, 600, 130}, art(ArtId::ButtonWideGold),
                               texts.text("Run.Continue"), [&game] { game.ContinueGame(); }, 64)
                               .gameObject();
    game.RestartButton = &menu_kit::captionButton(
                              s, "RestartButton", gameOverPage, {660, 590, 600, 130}, art(ArtId::ButtonWide),
                              texts.text("Run.Restart"), [&game] { game.ConfirmGameOver(); }, 64)
                              .gameObject();
    game.MenuButton = &menu_kit::captionButton(
                           s, "MenuButton", gameOverPage, {660, 750, 600, 130}, art(ArtId::ButtonWide),
                           texts.text("Run.Menu"), [&game] { game.LoadingGamePanelProv(); }, 64)
                           .gameObject();
    // The buttons the page offers stay together in the middle of the panel's lower part: the
    // first run's Menu alone, or Restart and Menu once the run has been continued.
    ui::column(gameOverPage, {&*game.ContinueButton, &*game.RestartButton, &*game.MenuButton}, true);
    gameOverPage.hide();
    game.GameOverPage = &gameOverPage;
}

void buildLikePanel(Scene& s, GameObject& pages, GameHelper& game, const services::Localization& texts) {
    auto& like = ui::node(s, "LikePanel", pages, {0, 0, 1920, 1080});
    ui::shade(s, "LikeShade", like, {0, 0, 1920, 1080}, kDim).raycastTarget = true;
    ui::image(s, "LikeBox", like, {510, 240, 900, 600}, art(ArtId::Panel)).sliced = true;
    ui::text(s, "LikeTitle", like, {510, 280, 900, 110}, texts.text("Rate.Title"), 84, kGold);
    ui::text(s, "LikeText", like, {560, 400, 800, 160}, texts.text("Rate.Text"), 46, kWhite);
    menu_kit::captionButton(
        s, "GoogleLike", like, {560, 640, 380, 140}, art(ArtId::ButtonWideGold), texts.text("Rate.Yes"),
        [&game] { game.GoogleLike(); }, 56);
    menu_kit::captionButton(
        s, "LikePanel_Close", like, {980, 640, 380, 140}, art(ArtId::ButtonWide), texts.text("Rate.Later"),
        [&game] { game.LikePanel_Close(); }, 56);
    like.hide();
    game.LikePanel = &like;
}

// The super cut-scene: it plays on unscaled time while the run is frozen, then ends itself.
void buildCutScene(Scene& s, GameObject& pages, GameHelper& game, const services::Localization& texts) {
    auto& kelt = ui::node(s, "KeltObj", pages, {0, 0, 1920, 1080});
    ui::image(s, "KeltBack", kelt, {0, 0, 1920, 1080}, art(ArtId::CutSceneBackdrop));
    ui::image(s, "KeltPortrait", kelt, {660, 120, 600, 600}, art(ArtId::KeltPortrait));
    ui::text(s, "KeltText", kelt, {0, 760, 1920, 200}, texts.text("Run.Super"), 150, kGold);
    auto& keltEnd = kelt.add<KeltFalse>();
    auto& keltAnim = kelt.add<eng::Animator>();
    keltAnim.addState({.state = "Play",
                       .length = 2.2f,
                       .unscaledTime = true,
                       .sample =
                           [](GameObject& g, float t) {
                               for (GameObject* c : g.children())
                                   setAlpha(*c, t < 0.15f ? t / 0.15f : (t > 0.85f ? (1 - t) / 0.15f : 1));
                           },
                       .onEnd = [&keltEnd] { keltEnd.KeltEndAnim(); }});
    kelt.hide();
    game.KeltObj = &kelt;
}

// The first-run intro: it highlights the control, then hands over to the run.
void buildIntro(Scene& s, GameObject& pages, GameHelper& game, const services::Localization& texts) {
    auto& intro = ui::node(s, "Training_Panel", pages, {0, 0, 1920, 1080});
    ui::shade(s, "IntroShade", intro, {0, 0, 1920, 1080}, {0.01f, 0.02f, 0.08f, 0.9f}).raycastTarget = true;
    ui::text(s, "IntroTitle", intro, {0, 200, 1920, 150}, texts.text("Tutorial.Intro"), 88, kCyan);
    // Clear of the screen's edges, drawn smaller where a language's sentence is long.
    menu_kit::label(s, "IntroHold", intro, {60, 420, 1800, 110}, texts.text("Tutorial.Hold"), 60, kWhite);
    menu_kit::label(s, "IntroFuel", intro, {60, 540, 1800, 110}, texts.text("Tutorial.Fuel"), 52, kWhite);
    auto& highlight = ui::image(s, "Training_Effect", intro, {810, 700, 300, 300}, art(ArtId::TapHint), kGold);
    highlight.gameObject().hide();
    auto& trainig = intro.add<TrainigEffect>();
    trainig.Training_Effect = &highlight.gameObject();
    auto& introAnim = intro.add<eng::Animator>();
    introAnim.addState({.state = "Intro", .length = 5.0f,
                        .onEnd = [&trainig] { trainig.Training_off(); },
                        .events = {{0.6f, [&trainig] { trainig.Treining_Effect_True(); }},
                                   {2.0f, [&trainig] { trainig.Treining_Effect_False(); }},
                                   {2.6f, [&trainig] { trainig.Treining_Effect_True(); }},
                                   {4.2f, [&trainig] { trainig.Treining_Effect_False(); }}}});
    intro.hide();
    game.Training_Panel = &intro;
}

// The first run's hint over the play field, on the HUD.
void buildTrainingArrow(Scene& s, GameObject& hud, GameHelper& game, const services::Localization& texts) {
    // Wide enough for the longer languages' two lines, and clear of the craft on the left.
    auto& arrow = ui::node(s, "Training_Arrow", hud, {560, 640, 800, 300});
    ui::image(s, "ArrowIcon", arrow, {325, 0, 150, 150}, art(ArtId::TapHint), kGold);
    menu_kit::label(s, "ArrowText", arrow, {0, 160, 800, 130}, texts.text("Tutorial.Hold"), 52, kWhite);
    arrow.hide();
    game.Training_Arrow = &arrow;
}

// The pause overlay lies over every page, the cut-scene and the intro too, so a player who
// comes back finds it whatever was playing.
void buildPausePanel(Scene& s, GameObject& pages, PauseScript& pauseScript, const services::Localization& texts) {
    auto& pausePanel = ui::node(s, "PausePanel", pages, {0, 0, 1920, 1080});
    ui::shade(s, "PauseShade", pausePanel, {0, 0, 1920, 1080}, kDim).raycastTarget = true;
    ui::text(s, "PauseTitle", pausePanel, {0, 300, 1920, 160}, texts.text("Run.Paused"), 120, kWhite);
    menu_kit::captionButton(
        s, "ResumeGame", pausePanel, {660, 560, 600, 150}, art(ArtId::ButtonWideGold), texts.text("Run.Resume"),
        [&pauseScript] { pauseScript.ResumeGame(); }, 72)
        .action = "pause";
    pausePanel.hide();
    pauseScript.PausePanel = &pausePanel;
}

}  // namespace

void buildRunScene(Scene& s, const services::GameContext& ctx) {
    const services::Localization& texts = ctx.localization;
    const auto& cfg = ctx.config;
    InvHelper& inv = addKeepers(s, ctx);
    eng::Animator& shake = buildCameraRig(s);
    buildBorders(s);

    // --- the run controller, the scroller and the music ---
    auto& game = s.create("GameHelper").add<GameHelper>(ctx);
    game.SuperCDConst = cfg.run.superCDConst;
    game.SuperCDValue = cfg.run.superCDValue;
    game.SuperAciveTimeCount = cfg.run.superAciveTimeCount;
    game.SuperAciveTime = cfg.run.superAciveTimeCount;
    auto& parallax = s.create("Parallaxer").add<Parallaxer>();
    // The scroller's start places the enemy alert at the right border the controller's start measures.
    s.startBefore<GameHelper, Parallaxer>();
    auto& music = s.create("MusicHelper").add<MusicHelper>(ctx.prefs);
    buildBackgrounds(s, game);

    // --- the craft and its world: templates, scroller, alert marker, music, contacts, backgrounds ---
    const Craft craft = buildCraft(s, inv.UnlockSpriteHemlet);
    TapController& tap = *craft.tap;
    tap.ShakeCamera = &shake;
    addRunWorld(s, ctx, {parallax, music, game, tap, *craft.root, shake});
    animateRevivalRing(s, game);

    GameObject& hud = buildHud(s, game, tap);
    PauseScript& pauseScript = buildPause(s, hud, game);
    buildSuperEffects(s, game, *craft.root);

    auto& pages = ui::canvas(s, "Pages", 5);
    buildStartPage(s, pages, game, texts);
    buildCountdownPage(s, pages, game);
    buildGameOverPage(s, pages, game, ctx);
    buildLikePanel(s, pages, game, texts);
    // The loading overlay leaves for the menu.
    game.LoadingGamePanel =
        &buildLoadingPanel(s, pages, "LoadingGamePanel", "", texts.text("Loading"), kMenuScene).panel;
    menu_kit::servicesScreen(s, ctx.gameServices);  // the start page's leaderboard and achievements
    buildCutScene(s, pages, game, texts);
    buildIntro(s, pages, game, texts);
    buildTrainingArrow(s, hud, game, texts);
    buildPausePanel(s, pages, pauseScript, texts);
    pauseScript.UnderOverlay = {game.StartPage, game.CountdownPage, game.Training_Panel, game.Training_Arrow, game.KeltObj};
}

}  // namespace scenes
