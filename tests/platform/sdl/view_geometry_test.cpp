// The world and the 1920x1080 layout keep 16:9 in any window, centred with bars; pointers map back
// through the same box, also on a high-DPI screen where window units are not pixels.
#include "platform/sdl/view_geometry.hpp"

#include <gtest/gtest.h>

namespace {

using sdl::Viewport;

TEST(Letterbox, KeepsTheShapeAndCentresIt) {
    struct Row {
        int w, h;
        Viewport expected;
    };
    for (Row r : {Row{1280, 720, {0, 0, 1280, 720}},        // the same shape: no bars
                  Row{1000, 1000, {0, 218.75f, 1000, 562.5f}},  // square: bars above and below
                  Row{2560, 1080, {320, 0, 1920, 1080}},    // ultra-wide: bars left and right
                  Row{720, 1280, {0, 437.5f, 720, 405}},    // a phone held upright
                  Row{0, 720, {0, 0, 0, 720}}}) {           // a window with no width yet
        const Viewport v = sdl::uiViewport(r.w, r.h);
        EXPECT_FLOAT_EQ(v.x, r.expected.x) << r.w << "x" << r.h;
        EXPECT_FLOAT_EQ(v.y, r.expected.y) << r.w << "x" << r.h;
        EXPECT_FLOAT_EQ(v.w, r.expected.w) << r.w << "x" << r.h;
        EXPECT_FLOAT_EQ(v.h, r.expected.h) << r.w << "x" << r.h;
    }
}

TEST(Letterbox, PointersMapToTheReferenceLayout) {
    // A square window: the layout is 1000 x 562.5 at y 218.75.
    sdl::ViewGeometry g{1000, 1000, 1000, 1000};
    const eng::Vec2 centre = g.windowToReference({500, 500});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    const eng::Vec2 topLeft = g.windowToReference({0, 218.75f});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    // A click on the bar above lies outside the layout, where nothing is hit.
    EXPECT_LT(g.windowToReference({500, 100}).y, 0);
}

TEST(Letterbox, HighDpiWindowUnitsAreScaledToPixels) {
    // 1280x720 window units drawn at 2560x1440 pixels: the mouse reports window units.
    sdl::ViewGeometry g{1280, 720, 2560, 1440};
    const eng::Vec2 p = g.windowToReference({640, 180});
    EXPECT_FLOAT_EQ(p.x, 960);
    EXPECT_FLOAT_EQ(p.y, 270);
    // Touches come as fractions of the window.
    const eng::Vec2 t = g.touchToReference({0.25f, 0.5f});
    EXPECT_FLOAT_EQ(t.x, 480);
    EXPECT_FLOAT_EQ(t.y, 540);
}

}  // namespace
