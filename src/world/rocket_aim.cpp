#include "world/rocket_aim.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "run/tap_controller.hpp"
#include "world/alert_in_mob.hpp"
#include "world/music_helper.hpp"

namespace {
// Rotation of the hit effect, drawn at random.
constexpr float kFullTurn = 360;

// A target removed earlier this frame (by another rocket, say) no longer counts, although its
// reference reads empty only once the frame has ended.
bool targetAlive(const eng::MaybeRef<AlertInMob>& target) { return target && !target->gameObject().destroyed(); }
}  // namespace

void countEnemyKill(AchivHelper& achiv, store::PrefsStore& prefs) {
    achiv.AchivEnemyKill += 1;
    prefs.setFloat(keys::AchivEnemyKill, achiv.AchivEnemyKill);
}

void RocketAim::start() {
    _TapController = scene().find<TapController>();
    _MusicHelper = scene().find<MusicHelper>();
    _AchivHelper = scene().find<AchivHelper>();
}

void RocketAim::update() {
    eng::GameObject& self = gameObject();
    const float step = RocketSpeed * time().delta();

    if (!targetAlive(_AlertInMob)) {
        // Look for an enemy, but fly with the craft this frame even if one was found.
        _AlertInMob = scene().find<AlertInMob>();
        if (eng::GameObject* craft = scene().findWithTag("PlayerObject")) {
            const eng::Vec2 p = eng::moveTowards(self.position().xy(), craft->position().xy(), step);
            self.setPosition({p.x, p.y, 0});
        }
        return;
    }

    eng::GameObject& target = _AlertInMob->gameObject();
    const eng::Vec2 p = eng::moveTowards(self.position().xy(), target.position().xy(), step);
    self.setPosition({p.x, p.y, 0});
    if ((target.position().xy() - p).length() >= kHitDistance) return;

    const float angle = random().floatRange(0, kFullTurn);
    if (_TapController->Damage_Anim)
        scene().instantiate(*_TapController->Damage_Anim, target.position(), angle);
    _AlertInMob->AlertFalse();
    _MusicHelper->EffectDamage();
    scene().destroy(target);
    countEnemyKill(*_AchivHelper, m_prefs);
    scene().destroy(self);
}
