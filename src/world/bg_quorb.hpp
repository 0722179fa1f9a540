#pragma once
// The bonus-level background: drifts like the run background, but the super phase does not
// hurry it.
#include "world/texture_scroller.hpp"

class BgQuorb : public TextureScroller {
public:
    BgQuorb() : TextureScroller(1.1f) {}
    void onEnable() override;
    void update() override;
};
