#pragma once
// Bound to the ends of the two cut-scene animations: the super mode's, which hides the cut-scene
// and unfreezes the game, and the revival's shown on a continue, which hides it.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class GameHelper;

class KeltFalse : public eng::Component {
public:
    eng::Ref<GameHelper> _GameHelper;

    void start() override;
    void KeltEndAnim();
    void MarnEndAnim();

private:
    GameHelper& gameHelper();
};
