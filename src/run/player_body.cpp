#include "run/player_body.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/physics.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "run/game_helper.hpp"
#include "run/tap_controller.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"
#include "world/text_gold.hpp"
#include "world/text_life.hpp"

namespace {
constexpr float kFullTurn = 360;  // the hit effect is turned at random
}

void PlayerBody::start() {
    eng::Scene& s = scene();
    _invHelper = s.find<InvHelper>();
    _Parallaxer = s.find<Parallaxer>();
    _GameHelper = s.find<GameHelper>();
    _TapController = s.find<TapController>();
    _MusicHelper = s.find<MusicHelper>();
    _AchivHelper = s.find<AchivHelper>();
    anim = gameObject().get<eng::Animator>();
}

void PlayerBody::onTriggerEnter(const eng::Contact& other) {
    // Once the death has switched the body off the craft touches nothing more, even where the
    // same step reported several touches.
    if (!_TapController->rigidBody->simulated()) return;
    // Each branch runs only on its own tag; any other touch changes nothing.
    if (other.tag == "DeadZone") onDeadZone();
    if (other.tag == "Mob") onMob(other);
    if (other.tag == "CrystalZone") onCrystal(other.object, false);
    if (other.tag == "Big_CrystalZone") onCrystal(other.object, true);
    if (other.tag == "Portal") onPortal(other.object);
    if (other.tag == "Portal_Bonus") onBonusPortal(other.object);
}

// With its simulation off the craft falls still and has no further contacts.
void PlayerBody::deathSequence() {
    _TapController->rigidBody->setSimulated(false);
    if (anim) anim->setTrigger("Die");
    _GameHelper->OnPlayerDied();
    _MusicHelper->EffectDie();
}

void PlayerBody::onDeadZone() {
    // Lives do not matter here: this touch always ends the run.
    deathSequence();
    if (_TapController->ShakeCamera) _TapController->ShakeCamera->setTrigger("Shake");
    for (eng::GameObject* crystal : scene().findAllWithTag("CrystalZone")) scene().destroy(*crystal);
    m_prefs.setFloat(keys::Gem, _invHelper->Gem);
}

void PlayerBody::onMob(const eng::Contact& other) {
    if (_TapController->Damage_Anim)
        scene().instantiate(*_TapController->Damage_Anim, other.position, random().floatRange(0, kFullTurn));
    scene().destroy(other.object);
    if (_TapController->Shield_Anim) _TapController->Shield_Anim->setTrigger("Shield_Anim");
    if (_TapController->ShakeCamera) _TapController->ShakeCamera->setTrigger("Shake");

    InvHelper& inv = *_invHelper;
    if (inv.LifeInGame > 0) {
        inv.LifeInGame -= 1;
        LifeTextSpawn(1);
        _MusicHelper->EffectDamage();
        _GameHelper->LifeProverka();
    }
    // The hit that takes the last life kills in the same touch; so does any hit with none left.
    if (inv.LifeInGame <= 0) {
        _GameHelper->LifeProverka();
        deathSequence();
    }
    // Every enemy touch counts, the fatal one too.
    _AchivHelper->AchivEnemyKill += 1;
    m_prefs.setFloat(keys::AchivEnemyKill, _AchivHelper->AchivEnemyKill);
}

void PlayerBody::onCrystal(eng::GameObject& crystal, bool big) {
    scene().destroy(crystal);
    _MusicHelper->EffectCrystal();
    if (big) {
        _GameHelper->OnPlayerCrystal_Big();
        GoldTextSpawn(_GameHelper->BigGoldValue);
    } else {
        _GameHelper->OnPlayerCrystal();
        GoldTextSpawn(_GameHelper->MiniGoldValue);
    }
    // It counts crystals, not gems.
    _AchivHelper->AchivCrystal += 1;
    m_prefs.setFloat(keys::AchivCrystal, _AchivHelper->AchivCrystal);
}

void PlayerBody::onPortal(eng::GameObject& portal) {
    scene().destroy(portal);
    _GameHelper->BG_Portal_Effect_Active();
    if (_MusicHelper->Bonus_Level) _Parallaxer->TimerBonusPortal = 0;
    if (_MusicHelper->Effect_Portal) _MusicHelper->Effect_Portal->play();
    _MusicHelper->Music_Bonus_False();
    _Parallaxer->TimerPortal = 0;
    _Parallaxer->Restarter();
}

void PlayerBody::onBonusPortal(eng::GameObject& portal) {
    scene().destroy(portal);
    _GameHelper->BG_Bonus_Effect_Active();
    _Parallaxer->Restarter();
    if (_MusicHelper->Effect_BonusPortal) _MusicHelper->Effect_BonusPortal->play();
    _MusicHelper->Music_Bonus_True();
    _Parallaxer->TimerPortal = kBonusEntryTimerPortal;
    _Parallaxer->TimerBonusPortal = 0;
    if (_invHelper->FirstBonus == 0) {
        _invHelper->FirstBonus = 1;
        _Parallaxer->TimeBonusPortal = Parallaxer::kAfterFirstBonusPortalPeriod;
        m_prefs.setFloat(keys::FirstBonus, _invHelper->FirstBonus);
    }
    _AchivHelper->AchivQuorb += 1;
    m_prefs.setFloat(keys::AchivQuorb, _AchivHelper->AchivQuorb);
}

void PlayerBody::LifeTextSpawn(float LifeDamageText) {
    if (!LifeTextObj || !LifeText_SpawnPos) return;
    eng::GameObject& text = scene().instantiate(*LifeTextObj, LifeText_SpawnPos->position(), 0);
    if (auto* life = text.getInChildren<TextLife>()) life->TextDamage(LifeDamageText);
}

void PlayerBody::GoldTextSpawn(float GoldText) {
    if (!GoldTextObj || !GoldText_SpawnPos) return;
    const eng::Vec3 at = GoldText_SpawnPos->position() +
                         eng::Vec3{random().floatRange(kGoldTextMinDX, kGoldTextMaxDX), kGoldTextDY, 0};
    eng::GameObject& text = scene().instantiate(*GoldTextObj, at, 0);
    if (auto* gold = text.getInChildren<TextGold>()) gold->TextDamage(GoldText);
}
