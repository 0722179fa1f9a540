#pragma once
// The first-run intro panel: its animation switches a highlight on and off and, at its end,
// hands the run over to the run controller.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class GameHelper;

class TrainigEffect : public eng::Component {
public:
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<eng::GameObject> Training_Effect;

    void start() override;
    void Treining_Effect_True();
    void Treining_Effect_False();
    void Training_off();
};
