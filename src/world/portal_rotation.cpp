/*
 * Turns the object by SpeedZ degrees per second, holding its angle while the inventory's
 * PauseCounter is nonzero.
 */
#include "world/portal_rotation.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"
#include "world/sliding_piece.hpp"

void PortalRotation::start() { _InvHelper = scene().find<InvHelper>(); }

void PortalRotation::update() {
    if (!piecesMayMove(_InvHelper)) return;
    gameObject().rotate(SpeedZ * time().delta());
}
