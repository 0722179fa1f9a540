/*
 * Tests the enemy's left edge against the view's right border each frame until Alert_Bool is
 * cleared.
 */
#include "world/alert_in_mob.hpp"

#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"
#include "world/parallaxer.hpp"

void AlertInMob::awake() {
    _GameManager1 = scene().find<GameHelper>();
    _Parallaxer = scene().find<Parallaxer>();
}

void AlertInMob::update() {
    // With RightBorder 5.69 and Reach 0.5, the centre must pass 6.19.
    if (Alert_Bool && gameObject().position().x - Reach < _GameManager1->RightBorder) AlertFalse();
}

void AlertInMob::AlertFalse() {
    setShown(_Parallaxer->Alert_Obj, false);
    Alert_Bool = false;
}
