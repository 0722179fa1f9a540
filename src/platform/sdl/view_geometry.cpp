/*
 * Fits a fixed-aspect box into the output and maps pointer positions back through that box. Mouse
 * points are first scaled from window units to pixels, touches straight from their 0…1 range, and
 * both end in toReference. The box is worked out again on each call, so a resize leaves nothing
 * stale.
 */
#include "platform/sdl/view_geometry.hpp"

#include "platform/engine/ui.hpp"

namespace sdl {

Viewport letterbox(int outputWidth, int outputHeight, float aspect) {
    const float w = static_cast<float>(outputWidth > 0 ? outputWidth : 0);
    const float h = static_cast<float>(outputHeight > 0 ? outputHeight : 0);
    // The negated test also catches a NaN aspect, before it reaches the divisions below.
    if (w == 0 || h == 0 || !(aspect > 0)) return {0, 0, w, h};
    if (w / h > aspect) {  // wider than the view: bars left and right
        // A 2000x900 output at 16:9 gives a box 1600 wide, with bars of 200.
        const float vw = h * aspect;
        return {(w - vw) / 2, 0, vw, h};
    }
    const float vh = w / aspect;  // taller: bars above and below
    return {0, (h - vh) / 2, w, vh};
}

Viewport uiViewport(int outputWidth, int outputHeight) {
    return letterbox(outputWidth, outputHeight, eng::kUiWidth / eng::kUiHeight);
}

eng::Rect statsOverlayBox(eng::Vec2 text) {
    constexpr float kPad = 8;
    return {0, 400, text.x + 2 * kPad, text.y + 2 * kPad};
}

eng::Vec2 toReference(const Viewport& ui, eng::Vec2 p) {
    // An empty box would divide by zero; (-1, -1) lies outside the layout.
    if (ui.w <= 0 || ui.h <= 0) return {-1, -1};
    return {(p.x - ui.x) * eng::kUiWidth / ui.w, (p.y - ui.y) * eng::kUiHeight / ui.h};
}

eng::Vec2 ViewGeometry::windowToOutput(eng::Vec2 p) const {
    const float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    const float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1;
    return {p.x * sx, p.y * sy};
}

eng::Vec2 ViewGeometry::windowToReference(eng::Vec2 p) const {
    return toReference(uiViewport(outputWidth, outputHeight), windowToOutput(p));
}

eng::Vec2 ViewGeometry::touchToReference(eng::Vec2 n) const {
    return toReference(uiViewport(outputWidth, outputHeight),
                       {n.x * static_cast<float>(outputWidth), n.y * static_cast<float>(outputHeight)});
}

}  // namespace sdl
