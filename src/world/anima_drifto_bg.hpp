#pragma once
// The run background: while the run animates, its texture drifts left at Speed hundredths of a
// texture width per second, thirty times faster in the super phase. Shown again, it starts over.
#include "world/texture_scroller.hpp"

class AnimaDriftoBG : public TextureScroller {
public:
    AnimaDriftoBG() : TextureScroller(1.1f) {}
    void onEnable() override;
    void update() override;
};
