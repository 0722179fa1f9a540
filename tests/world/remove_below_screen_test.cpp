// A piece is removed once it is far below the camera or behind it, also while paused.
#include <gtest/gtest.h>

#include "world/remove_below_screen.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

// Places a piece and a camera for each row, runs two frames with time stopped and looks whether
// the piece is still in the scene. Either limit alone is enough for removal, and both are measured
// from the camera.
TEST(RemoveBelowScreen, GoesOnceBelowSevenUnderOrFourBehindTheCamera) {
    struct Row {
        eng::Vec3 at;
        eng::Vec3 camera;
        bool removed;
    };
    // With the camera at the origin the limits are x -4 and y -7. In the last two rows the camera
    // has moved: at x -1 the limit is -5, so -4.5 stays, and at y -2 it is -9, so -8 stays.
    for (Row r : {Row{{-3.99f, 0, 0}, {0, 0, -10}, false},
                  {{-4.01f, 0, 0}, {0, 0, -10}, true},
                  {{-4.01f, 30, 0}, {0, 0, -10}, true},
                  {{0, -6.99f, 0}, {0, 0, -10}, false},
                  {{0, -7.01f, 0}, {0, 0, -10}, true},
                  {{6, -7.01f, 0}, {0, 0, -10}, true},
                  {{-4.5f, 0, 0}, {-1, 0, -10}, false},
                  {{0, -8, 0}, {0, -2, -10}, false}}) {
        WorldRig rig({.withParallaxer = false, .more = [&](eng::Scene& s) {
                          auto& o = s.create("Piece");
                          o.setPosition(r.at);
                          o.add<RemoveBelowScreen>();
                      }});
        rig.scene().findWithTag("MainCamera")->setPosition(r.camera);
        rig.engine.time().setTimeScale(0);  // paused: it keeps watching
        rig.frame();
        rig.frame();
        EXPECT_EQ(rig.scene().findByName("Piece") == nullptr, r.removed)
            << "at (" << r.at.x << ", " << r.at.y << ") with the camera at (" << r.camera.x << ", " << r.camera.y << ")";
    }
}

}  // namespace
