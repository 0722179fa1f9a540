/*
 * Turns the state of the thrust control into pushes and fuel changes at the fixed step, and shows
 * the result each frame. TopButtonDown() and StopSpeedPlayer() only set CanControl on InvHelper
 * and the flame; fixedUpdate() reads that flag to burn or refill, and update() shows the tank, the
 * overload and the rocket countdown. start() applies the upgrade levels before RocketRestart(),
 * which loads the timer from the upgraded interval. The body is not simulated until
 * OnGameStarted().
 */
#include "run/tap_controller.hpp"

#include "platform/engine/format.hpp"
#include "platform/engine/time.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "world/music_helper.hpp"
#include "world/rocket_aim.hpp"

namespace {
struct MagnetLevel {
    float force;
    float radius;
};
// Negative force pulls toward the craft. Level 6 reaches 2.3 and level 7 pulls with -100.
constexpr MagnetLevel kMagnet[] = {{-20, 0.6f}, {-30, 0.9f}, {-40, 1.2f}, {-50, 1.5f},
                                   {-60, 1.8f}, {-70, 2.1f}, {-80, 2.3f}, {-100, 2.5f}};

// An upgrade level counts only when it is exactly one of 1…7.
int levelOf(float value) {
    // The comparison is exact, so 0, 2.5 and 8 all give level 0, and the result can index kMagnet
    // without a further check.
    for (int l = 1; l <= 7; ++l)
        if (value == static_cast<float>(l)) return l;
    return 0;
}

}  // namespace

void TapController::start() {
    _invHelper = scene().find<InvHelper>();
    _GameHelper = scene().find<GameHelper>();
    _MusicHelper = scene().find<MusicHelper>();
    rigidBody = gameObject().get<eng::Rigidbody2D>();
    rigidBody->setSimulated(false);  // the craft hangs still until a run starts
    BenzUpgradesUpdater();
    MagniteUpgradesUpdater();
    RocketUpgradesUpdater();
    RocketRestart();
}

void TapController::BenzUpgradesUpdater() {
    // This adds to the current rates, so a second call would stack the bonus. From the defaults,
    // level 3 gives 0.5 + 0.3 = 0.8 a step, and 2.3 + 0.3 = 2.6 during an overload.
    const int level = levelOf(_invHelper->BezUpRegen);
    BenzineRegenerate_Value += 0.1f * static_cast<float>(level);
    BenzineRegenerateOverload_Value += 0.1f * static_cast<float>(level);
}

void TapController::MagniteUpgradesUpdater() {
    const MagnetLevel m = kMagnet[levelOf(_invHelper->MagniteUp)];
    if (MagniteForceObj) MagniteForceObj->forceMagnitude = m.force;
    if (MagniteRadiusObj) MagniteRadiusObj->setRadius(m.radius);
}

void TapController::RocketUpgradesUpdater() {
    // Worked out from the base each time, so calling it again does no harm. Level 7 gives 11 - 7 =
    // 4 seconds; the interval cannot reach 0, which matters because RocketCdUpdater() divides by
    // it.
    RocketCDConst = kBaseRocketInterval - static_cast<float>(levelOf(_invHelper->RocketUp));
}

void TapController::RocketRestart() {
    RocketBool = false;
    if (RocketCDImg) RocketCDImg->fillAmount = 1;
    RocketCDTime = RocketCDConst;
    showRocketSeconds();
    // A rocket in flight belongs to the run that ended: it neither flies on over the game-over
    // page nor carries into the next run.
    for (RocketAim* rocket : scene().findAll<RocketAim>()) scene().destroy(rocket->gameObject());
}

void TapController::showRocketSeconds() {
    if (RocketCDText) m_rocketText.show(RocketCDText->text, RocketCDTime, "#");
}

void TapController::TopButtonDown() {
    _invHelper->CanControl = true;
    setShown(UFO_Fire_Anim, true);
}

void TapController::StopSpeedPlayer() {
    _invHelper->CanControl = false;
    setShown(UFO_Fire_Anim, false);
}

void TapController::thrust() {
    // Clearing the velocity first makes each push start from rest, so the climb does not depend on
    // how fast the craft was falling.
    rigidBody->setVelocity({0, 0});
    rigidBody->addForce({0, tapForce});  // acts over this one step, not an impulse
    if (UFO_Tap_Anim) UFO_Tap_Anim->setTrigger("Flap");
}

// One push that burns no fuel and does not look at Overload.
void TapController::TapButton() { thrust(); }

void TapController::ButtonPrefabController() {
    // At the default cost a full tank gives 49 pushes: the 50th step reaches 0 and sets the
    // overload instead of pushing. SuperBool waives the cost, but a tank already at 0 still stops
    // below.
    if (!_GameHelper->SuperBool) Benzine -= BenzineCost_Value;
    if (Benzine <= 0) {
        Benzine = 0;
        Overload = true;
        return;
    }
    thrust();
}

void TapController::fixedUpdate() {
    if (_invHelper->CanControl) {
        ButtonPrefabController();
        return;
    }
    // The tank refills only while the control is released; an overload ends only when it is full.
    if (Benzine < kFullTank && !Overload)
        Benzine += BenzineRegenerate_Value;
    else if (Benzine < kFullTank && Overload)
        Benzine += BenzineRegenerateOverload_Value;
    // An overshoot is cut back to exactly full. At the default 2.3 a step, an empty tank takes 44
    // steps to get here.
    if (Benzine >= kFullTank) {
        Benzine = kFullTank;
        Overload = false;
    }
}

void TapController::update() {
    if (Benzine_Text) m_fuelText.show(Benzine_Text->text, Benzine, Benzine <= 0 ? "0" : "#", "%");
    if (BarSlider) BarSlider->fillAmount = Benzine / MaxBar_Value;
    Overload_Effect();
    RocketCdUpdater();
}

// Runs every frame. Explosion_Anim_Bool is set on each frame without an overload, so the burst
// plays on the first overload frame and cannot repeat until that overload has ended.
void TapController::Overload_Effect() {
    if (Overload) {
        setShown(Overload_Img, true);
        setShown(Benz_Img, false);
        setShown(Block_Benz_Button, true);
        setShown(Smoke_Anim, true);
        if (Explosion_Anim_Bool) {
            if (Explosion_Anim) Explosion_Anim->setTrigger("Explosion_Anim");
            if (ShakeCamera) ShakeCamera->setTrigger("Shake");
            _MusicHelper->EffectOverload();
            Explosion_Anim_Bool = false;  // one burst per overload
        }
        return;
    }
    setShown(Overload_Img, false);
    setShown(Benz_Img, true);
    setShown(Block_Benz_Button, false);
    setShown(Smoke_Anim, false);
    Explosion_Anim_Bool = true;
}

void TapController::RocketCdUpdater() {
    if (!RocketBool) return;
    const float dt = time().delta();
    // The image drains in step with the timer: with a 4-second interval, a frame of 0.1 seconds
    // takes 0.025 off the fill.
    if (RocketCDImg) RocketCDImg->fillAmount -= dt / RocketCDConst;
    showRocketSeconds();
    RocketCDTime -= dt;
    if (RocketCDTime <= 0) {
        if (RocketObj) scene().instantiate(*RocketObj, gameObject().position(), 0);
        _MusicHelper->EffectRocket();
        RocketCDTime = RocketCDConst;
        if (RocketCDImg) RocketCDImg->fillAmount = 1;
    }
}

void TapController::OnGameStarted() {
    // Speed left over from the last run is dropped before the simulation starts.
    rigidBody->setVelocity({0, 0});
    rigidBody->setSimulated(true);
}

void TapController::OnGameOverConfirmed() {
    // Only the placement is reset; whether the body is simulated stays as it was.
    PlayerPrefap->setLocalPosition(startPos);
    PlayerPrefap->setLocalRotation(0);
}
