#include "world/portal_effect_bg.hpp"

#include "platform/engine/engine.hpp"

namespace {
constexpr float kStreakPerSpeed = 0.5f;  // texture widths per second per unit of Speed
}

// Only the fields start over; the renderer keeps its offset until the next frame sets it.
void PortalEffectBg::onEnable() {
    offsetX = 0;
    offsetY = 0;
}

void PortalEffectBg::update() {
    offsetX += Speed * kStreakPerSpeed * time().delta();
    showOffset();
}
