/*
 * Fills in the run's world on objects the caller has already made. The templates are registered
 * first, because the scroller and the craft are then given pointers into that set, and the alert
 * marker is built before the scroller that receives it. The remaining steps give the music helper
 * its sources and clips and attach scripts to the backgrounds, the gem icon and the camera rig.
 * The template set is finally returned to the caller.
 */
#include "scenes/templates/run_world.hpp"

#include <cmath>
#include <string>

#include "content/art.hpp"
#include "content/sound.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/sprite.hpp"
#include "run/game_helper.hpp"
#include "run/player_body.hpp"
#include "run/tap_controller.hpp"
#include "world/anima_drifto_bg.hpp"
#include "world/bg_quorb.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"
#include "world/portal_effect_bg.hpp"
#include "world/raw_img_anim.hpp"
#include "world/screen_shake.hpp"

namespace scenes {

namespace {

using content::ArtId;
using eng::GameObject;

// The one music source plays at 0.55 and the effect sources at 0.9, which keeps effects audible
// over the track.
constexpr float kMusicVolume = 0.55f;
constexpr float kEffectVolume = 0.9f;

// Puts each source on a child object of its own under the parent, so clip and volume are set per
// source.
eng::Ref<eng::AudioSource> source(eng::Scene& s, GameObject& parent, const char* name, float volume) {
    auto& src = s.create(name, &parent).add<eng::AudioSource>();
    src.volume = volume;
    src.loop = false;  // the music helper chains tracks itself when one ends
    return src;
}

void wireMusic(eng::Scene& s, MusicHelper& music) {
    GameObject& root = music.gameObject();
    music.MusicAudioSource = source(s, root, "MusicAudioSource", kMusicVolume);
    // The regular, top and bonus music get no source of their own here; MusicAudioSource is the
    // only one wired for them.
    music.musicClips = content::musicRegular();
    music.TopMusic = content::musicTop();
    music.musicBonus = content::musicBonus();
    music.Effect_Die = source(s, root, "Effect_Die", kEffectVolume);
    music.Clip_Die = content::dieClips();
    music.Effect_Crystal = source(s, root, "Effect_Crystal", kEffectVolume);
    music.Clip_Crystal = content::crystalClips();
    music.Effect_Start = source(s, root, "Effect_Start", kEffectVolume);
    music.Clip_Start = content::startClips();
    music.Effect_Overload = source(s, root, "Effect_Overload", kEffectVolume);
    music.Clip_Overload = content::overloadClips();
    music.Effect_Damage = source(s, root, "Effect_Damage", kEffectVolume);
    music.Clip_Damage = content::damageClips();
    music.Effect_Kelt = source(s, root, "Effect_Kelt", kEffectVolume);
    music.Clip_Kelt = content::keltClips();
    music.Effect_Portal = source(s, root, "Effect_Portal", kEffectVolume);
    // This effect, the bonus portal and the rocket have a single clip, set directly on the source;
    // the effects above leave theirs empty and give the helper a clip list.
    music.Effect_Portal->clip = content::portalClip();
    music.Effect_BonusPortal = source(s, root, "Effect_BonusPortal", kEffectVolume);
    music.Effect_BonusPortal->clip = content::bonusPortalClip();
    music.Effect_Rocket = source(s, root, "Effect_Rocket", kEffectVolume);
    music.Effect_Rocket->clip = content::rocketClip();
    music.MusicAcive = 0;  // the regular playlist until the player picks the other one
}

// The enemy alert: a marker that blinks at the right edge; the scroller moves and shows it.
GameObject& alertMarker(eng::Scene& s) {
    GameObject& marker = s.create("Alert_Obj");
    auto& r = marker.add<eng::SpriteRenderer>();
    r.sprite = content::sprite(ArtId::WarningMarker);
    r.size = {0.55f, 0.5f};
    r.sortingLayer = 1;
    r.sortingOrder = 15;
    auto& blink = marker.add<eng::Animator>();
    eng::AnimationClip clip;
    clip.state = "Blink";
    clip.length = 0.5f;
    clip.loop = true;
    // Here t runs from 0 to 1 over the clip, so 6.2832 makes one full cosine turn: alpha is 1.0 at
    // t = 0, 0.1 at t = 0.5 and 1.0 again at t = 1, and the loop has no jump.
    clip.sample = [&r](GameObject&, float t) { r.color.a = 0.55f + 0.45f * std::cos(t * 6.2832f); };
    blink.addState(std::move(clip));
    marker.hide();
    return marker;
}

// Passes the scroller template pointers to spawn from; the alert is the one live object among
// them.
void wireParallaxer(Parallaxer& par, const WorldTemplates& t, GameObject& alert) {
    par.Prefabs = t.obstacles;
    par.shiftSpeed = kObstacleLayout.shiftSpeed;
    par.spawnRate = kObstacleLayout.firstSpawnRate;
    par.ySpawnRange = {kObstacleLayout.minY, kObstacleLayout.maxY};
    par.defaultSpawnPos = {kObstacleLayout.spawnX, 0, 0};
    par.targetAspectRatio = {16, 9};
    par.PortalPrefab = t.portal;
    par.PortalPrefab_Bonus = t.bonusPortal;
    par.MobPrefab = t.enemies;
    par.Crystal_Prefab = t.crystal;
    par.Crystal_Bonus_Prefab = t.bonusCrystals;
    par.Alert_Obj = alert;
}

void wireCraft(eng::Scene& s, const services::GameContext& ctx, const RunWorldParts& p, const WorldTemplates& t) {
    p.tap.RocketObj = t.rocket;
    p.tap.Damage_Anim = t.hitEffect;
    auto& body = p.craft.add<PlayerBody>(ctx.prefs);
    body.LifeTextObj = t.lifeText;
    body.GoldTextObj = t.goldText;
    // Both anchors are children of the craft, so the points where the texts appear follow it as it
    // moves.
    GameObject& lifeAt = s.create("LifeText_SpawnPos", &p.craft);
    lifeAt.setLocalPosition({-0.1f, 0.55f, 0});
    GameObject& goldAt = s.create("GoldText_SpawnPos", &p.craft);
    goldAt.setLocalPosition({0, 0.45f, 0});
    body.LifeText_SpawnPos = lifeAt;
    body.GoldText_SpawnPos = goldAt;
}

void wireBackgrounds(GameHelper& game) {
    // Empty slots are skipped, here and below, so a background that has not been set by now gets
    // no script.
    for (const auto& bg : game.BG)
        if (bg) bg->add<AnimaDriftoBG>();
    if (game.BonusLevel_BG) game.BonusLevel_BG->add<BgQuorb>();
    if (game.BG_Portal_Effect) game.BG_Portal_Effect->add<PortalEffectBg>();
    if (game.BG_Bonus_Effect) game.BG_Bonus_Effect->add<PortalEffectBg>();
}

// The gem icon of the HUD twinkles while the run is live.
void twinkleGemIcon(eng::Scene& s) {
    GameObject* icon = s.findByName("GemIcon");
    // Without an icon of that name the scene simply has no twinkle.
    if (!icon) return;
    auto& anim = icon->add<eng::Animator>();
    eng::AnimationClip clip;
    clip.state = "Twinkle";
    clip.length = 1.6f;
    clip.loop = true;
    // The resting rectangle is copied once and every sample scales from it; scaling the current
    // rectangle would let the changes pile up.
    const eng::Rect rest = icon->rect();
    clip.sample = [rest](GameObject& g, float t) {
        const float k = 1 + 0.08f * std::sin(t * 6.2832f);
        // Half the growth is taken off x and y to keep the centre still: with x 100 and w 50, t =
        // 0.25 gives k = 1.08, so w is 54, x is 98 and the centre stays at 125.
        g.setRect({rest.x - rest.w * (k - 1) / 2, rest.y - rest.h * (k - 1) / 2, rest.w * k, rest.h * k});
    };
    anim.addState(std::move(clip));
    icon->add<RawImgAnim>().Anim = anim;
}

}  // namespace

WorldTemplates addRunWorld(eng::Scene& s, const services::GameContext& ctx, RunWorldParts p) {
    WorldTemplates t = addWorldTemplates(s, ctx.prefs);
    GameObject& alert = alertMarker(s);
    wireParallaxer(p.parallaxer, t, alert);
    wireMusic(s, p.music);
    wireCraft(s, ctx, p, t);
    wireBackgrounds(p.game);
    twinkleGemIcon(s);
    // The script goes on the rig's own object and is handed that object's animator.
    p.cameraRig.gameObject().add<ScreenShake>().ShakeCamera = p.cameraRig;
    return t;
}

}  // namespace scenes
