/*
 * Shows or hides the highlight on request and passes the intro's end to the GameHelper that
 * start() looked up.
 */
#include "run/trainig_effect.hpp"

#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"

void TrainigEffect::start() { _GameHelper = scene().find<GameHelper>(); }

void TrainigEffect::Treining_Effect_True() {
    setShown(Training_Effect, true);
}

void TrainigEffect::Treining_Effect_False() {
    setShown(Training_Effect, false);
}

void TrainigEffect::Training_off() {
    _GameHelper->CatScene_Off();
}
