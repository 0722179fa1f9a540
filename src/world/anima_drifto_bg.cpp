#include "world/anima_drifto_bg.hpp"

#include "platform/engine/engine.hpp"
#include "run/game_helper.hpp"

namespace {
constexpr float kDriftPerSpeed = 0.01f;  // texture widths per second per unit of Speed
}

void AnimaDriftoBG::onEnable() {
    offsetX = 0;
    offsetY = 0;
    // The first enabling comes before start has fetched the renderer; then only the fields reset.
    showOffset();
}

void AnimaDriftoBG::update() {
    if (!runAnimates()) return;
    // The offset shown lags the computed one by a frame.
    showOffset();
    offsetX += Speed * kDriftPerSpeed * time().delta() * _GameHelper->KeltSpeed;
}
