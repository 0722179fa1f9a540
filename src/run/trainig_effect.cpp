#include "run/trainig_effect.hpp"

#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"

void TrainigEffect::start() { _GameHelper = scene().find<GameHelper>(); }

void TrainigEffect::Treining_Effect_True() {
    if (Training_Effect) Training_Effect->show();
}

void TrainigEffect::Treining_Effect_False() {
    if (Training_Effect) Training_Effect->hide();
}

void TrainigEffect::Training_off() {
    _GameHelper->CatScene_Off();
}
