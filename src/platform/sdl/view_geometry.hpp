#pragma once
// Where the world and the UI land in a window of any shape: both keep their aspect ratio (16:9 for
// the 1920x1080 layout) and are centred, with bars where the shapes differ. Pointer positions map
// back to the reference layout through the same box.
#include "platform/engine/math.hpp"

namespace sdl {

// A rectangle in output pixels (the drawable: physical pixels on a high-DPI screen).
struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(Viewport, Viewport) = default;
};

// The largest rectangle of the given aspect (width / height) centred in the output.
Viewport letterbox(int outputWidth, int outputHeight, float aspect);

// The 1920x1080 layout's box in the output.
Viewport uiViewport(int outputWidth, int outputHeight);

// An output pixel position as a point of the reference layout; points on the bars fall outside
// 0…1920 x 0…1080, where no widget is hit.
eng::Vec2 toReference(const Viewport& ui, eng::Vec2 outputPoint);

// The dark box of the F3 line (frame rate and frame time) in the reference layout, for a line of
// `text` size in reference pixels: at the left edge, below the figures of the top left corner (a
// run's distance, gems and lives, the hub's balance) and the start page's title, behind the craft,
// where no control or figure lies and nothing comes at the player.
eng::Rect statsOverlayBox(eng::Vec2 text);

// Window size (in the system's window units) and drawable size (in pixels); they differ on a
// high-DPI screen, where mouse positions come in window units.
struct ViewGeometry {
    int windowWidth = 1280;
    int windowHeight = 720;
    int outputWidth = 1280;
    int outputHeight = 720;

    eng::Vec2 windowToOutput(eng::Vec2 windowPoint) const;
    // A point in window units to the reference layout.
    eng::Vec2 windowToReference(eng::Vec2 windowPoint) const;
    // A touch position (0…1 across the window) to the reference layout.
    eng::Vec2 touchToReference(eng::Vec2 normalized) const;
};

}  // namespace sdl
