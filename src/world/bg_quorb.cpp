#include "world/bg_quorb.hpp"

#include "platform/engine/engine.hpp"

namespace {
constexpr float kDriftPerSpeed = 0.01f;  // texture widths per second per unit of Speed
}

void BgQuorb::onEnable() {
    offsetX = 0;
    offsetY = 0;
    showOffset();
}

void BgQuorb::update() {
    if (!runAnimates()) return;
    showOffset();
    offsetX += Speed * kDriftPerSpeed * time().delta();
}
