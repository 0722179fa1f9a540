#pragma once
// Slides a crystal to the left, slower than the enemies, so the magnet has time to reach it.
#include "world/sliding_piece.hpp"

class MoveCrystal : public SlidingPiece {
public:
    MoveCrystal() : SlidingPiece(-1.3f) {}
};
