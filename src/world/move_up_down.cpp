/*
 * Moves an enemy left each frame while `direction` picks the fall or the climb, turning at limits
 * measured from the position saved in start.
 */
#include "world/move_up_down.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "world/sliding_piece.hpp"

namespace {
constexpr float kDown = 0;
constexpr float kUp = 1;
}  // namespace

void MoveUpDown::start() {
    _InvHelper = scene().find<InvHelper>();
    _GameHelper = scene().find<GameHelper>();
    startPosition = gameObject().position();
}

void MoveUpDown::update() {
    if (!piecesMayMove(_InvHelper)) return;
    const float t = time().delta();
    // At game speed 1 the default SpeedX gives 1.8 units per second leftward.
    const float speed = gameSpeedOf(_GameHelper);
    // SpeedX is a step per 60 Hz frame; scaled by the frame time so a faster screen is no faster.
    const float dx = SpeedX * speed * kReferenceFrameRate * t;
    eng::GameObject& o = gameObject();
    if (direction == kDown) {
        o.translate({dx, -SpeedValue * t, 0});
        // The difference is positive below the start: from height 1 with distance 4.5, the fall
        // turns under -3.5.
        if (startPosition.y - o.position().y > distance) direction = kUp;
    } else if (direction == kUp) {
        o.translate({dx, speed * SpeedValue * t, 0});
        if (startPosition.y - o.position().y < -distance) direction = kDown;
    }
}
