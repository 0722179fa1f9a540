#pragma once
// Slides a portal to the left; its speed comes from the scene.
#include "world/sliding_piece.hpp"

class MovePortal : public SlidingPiece {
public:
    explicit MovePortal(float speedX) : SlidingPiece(speedX) {}
};
