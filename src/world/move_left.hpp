#pragma once
// Slides an enemy to the left at the run's speed (2.5 units per second at game speed 1).
#include "world/sliding_piece.hpp"

class MoveLeft : public SlidingPiece {
public:
    MoveLeft() : SlidingPiece(-2.5f) {}
};
