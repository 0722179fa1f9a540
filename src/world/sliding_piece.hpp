#pragma once
// What the pieces that only slide left share: every frame they move along their own x by their
// speed times the run's game speed, and hold still while the pieces are frozen (PauseCounter 1).
// MoveLeft, MoveCrystal and MovePortal differ only in their default speeds.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class InvHelper;
class GameHelper;

class SlidingPiece : public eng::Component {
public:
    eng::Ref<InvHelper> _InvHelper;
    eng::Ref<GameHelper> _GameHelper;
    float SpeedX;  // world units per second at game speed 1; negative goes left

    void start() override;
    void update() override;

protected:
    explicit SlidingPiece(float speedX) : SpeedX(speedX) {}
};

// True while the moving pieces may move: a pause, a cut-scene freeze or the craft's death set
// the inventory's PauseCounter to 1 until the matching resume, unfreeze or countdown end.
bool piecesMayMove(const eng::Ref<InvHelper>& inv);
// The run's speed factor, or 0 when there is no run controller to ask.
float gameSpeedOf(const eng::Ref<GameHelper>& game);
