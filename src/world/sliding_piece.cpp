/*
 * Slides a piece each frame unless frozen; a missing inventory counts as unfrozen, a missing run
 * controller as speed 0.
 */
#include "world/sliding_piece.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"

bool piecesMayMove(const eng::Ref<InvHelper>& inv) { return !inv || inv->PauseCounter == 0; }

float gameSpeedOf(const eng::Ref<GameHelper>& game) { return game ? game->GameSpeed : 0.0f; }

void SlidingPiece::start() {
    _InvHelper = scene().find<InvHelper>();
    _GameHelper = scene().find<GameHelper>();
}

void SlidingPiece::update() {
    if (!piecesMayMove(_InvHelper)) return;
    // SpeedX -2 at game speed 1.5 over 0.02 s gives -0.06.
    gameObject().translate({SpeedX * gameSpeedOf(_GameHelper) * time().delta(), 0, 0});
}
