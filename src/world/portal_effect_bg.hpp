#pragma once
// The portal flash: its texture streaks past at half a texture width per second per unit of
// Speed, whether or not the run animates.
#include "world/texture_scroller.hpp"

class PortalEffectBg : public TextureScroller {
public:
    PortalEffectBg() : TextureScroller(10) {}
    void onEnable() override;
    void update() override;
};
