#include "world/rocket.hpp"

#include "platform/engine/animator.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/scene.hpp"
#include "progress/achiv_helper.hpp"
#include "run/tap_controller.hpp"
#include "world/music_helper.hpp"
#include "world/rocket_aim.hpp"

void Rocket::start() {
    _TapController = scene().find<TapController>();
    _MusicHelper = scene().find<MusicHelper>();
    _AchivHelper = scene().find<AchivHelper>();
}

void Rocket::onTriggerEnter(const eng::Contact& other) {
    if (other.tag != "Mob") return;
    // One rocket kills one enemy: a second touch in the same step, or an enemy already gone, is
    // not a kill.
    if (gameObject().destroyed() || other.object.destroyed()) return;
    if (_TapController->Damage_Anim)
        scene().instantiate(*_TapController->Damage_Anim, other.position, 0);
    _MusicHelper->EffectDamage();
    scene().destroy(other.object);
    if (_TapController->ShakeCamera) _TapController->ShakeCamera->setTrigger("Shake");
    countEnemyKill(*_AchivHelper, m_prefs);
    scene().destroy(gameObject());
}
