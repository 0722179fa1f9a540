/*
 * Holds the tunable numbers of the craft, its live state and the scene objects it drives. Fuel
 * changes in fixedUpdate(), while the displays and the rocket timer run in update(). The upgrade
 * methods change the refill rates and the rocket interval from levels kept in InvHelper, so the
 * defaults here are those of level 0. Many references are optional and tested before use, but the
 * three helpers, rigidBody and PlayerPrefap must be set.
 */
#pragma once
// Flight, fuel and the rocket launcher of the craft. Holding the thrust control pushes the craft up
// and burns fuel; releasing it lets the tank refill; an empty tank blocks the control until full.
#include "platform/engine/animator.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

class GameHelper;
class InvHelper;
class MusicHelper;

class TapController : public eng::Component {
public:
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<InvHelper> _invHelper;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<eng::Text> Benzine_Text;
    // The fixed step keeps this between 0 and kFullTank.
    float Benzine = 100;
    bool Overload = false;
    eng::Ref<eng::GameObject> Overload_Img, Benz_Img;
    eng::Ref<eng::GameObject> Block_Benz_Button;
    eng::Ref<eng::Image> BarSlider;
    // The bar's fill is Benzine divided by this, so it must not be 0; equal to kFullTank, it makes
    // a full tank a full bar.
    float MaxBar_Value = 100;
    // Fuel per fixed step, not per second; the two refill rates below use the same unit.
    float BenzineCost_Value = 2;
    float BenzineRegenerate_Value = 0.5f;
    float BenzineRegenerateOverload_Value = 2.3f;
    eng::Ref<eng::PointEffector2D> MagniteForceObj;
    eng::Ref<eng::CircleCollider2D> MagniteRadiusObj;
    eng::Ref<eng::GameObject> PlayerPrefap;
    float tapForce = 150;
    eng::Vec3 startPos;
    eng::Ref<eng::Rigidbody2D> rigidBody;
    eng::Ref<eng::GameObject> UFO_Fire_Anim;
    eng::Ref<eng::Animator> UFO_Tap_Anim;
    eng::Ref<eng::GameObject> Smoke_Anim;
    bool Explosion_Anim_Bool = false;
    eng::Ref<eng::Animator> Explosion_Anim;
    eng::Ref<eng::Animator> Shield_Anim;
    const eng::Template* Damage_Anim = nullptr;
    eng::Ref<eng::Animator> ShakeCamera;
    const eng::Template* RocketObj = nullptr;
    float RocketCDTime = 11;
    // Seconds between rockets; RocketCDTime counts down from it.
    float RocketCDConst = 11;
    eng::Ref<eng::Image> RocketCDImg;
    eng::Ref<eng::Text> RocketCDText;
    // The countdown runs only while this is set, and RocketRestart() clears it.
    bool RocketBool = false;

    void start() override;
    void fixedUpdate() override;
    void update() override;

    void TopButtonDown();
    void StopSpeedPlayer();
    void TapButton();
    void OnGameStarted();
    void OnGameOverConfirmed();
    void RocketRestart();
    void BenzUpgradesUpdater();
    void MagniteUpgradesUpdater();
    void RocketUpgradesUpdater();
    void ButtonPrefabController();
    void Overload_Effect();
    void RocketCdUpdater();

    static constexpr float kFullTank = 100;
    static constexpr float kBaseRocketInterval = 11;

private:
    void thrust();
    void showRocketSeconds();
    eng::NumberText m_fuelText, m_rocketText;
};
