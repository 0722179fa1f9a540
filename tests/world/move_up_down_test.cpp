// The bobbing enemy: drifts left while it swings between `distance` below and above its starting
// height, starting downward; its drift is the same on any screen's frame rate.
#include <gtest/gtest.h>

#include "world/move_up_down.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

// A rig with one bobbing enemy at a chosen place. The position is captured by value, and the
// pointers refer into the rig's scene.
struct Bobber {
    WorldRig rig;
    eng::GameObject* o;
    MoveUpDown* bob;
    explicit Bobber(eng::Vec3 at)
        : rig({.withParallaxer = false, .more = [at](eng::Scene& s) {
                   auto& obj = s.create("Bobber");
                   obj.setPosition(at);
                   obj.add<MoveUpDown>();
               }}) {
        o = rig.scene().findByName("Bobber");
        bob = o->get<MoveUpDown>();
    }
};

// The drift follows the game speed, 1.8 * 1.2 = 2.16 units, but the fall does not: it stays at 1
// unit. One second is too short to reach the lower limit, so the direction holds throughout.
TEST(MoveUpDown, TheDriftIs2Point16UnitsASecondAtSpeed1Point2OnAnyFrameRate) {
    for (float fps : {60.0f, 144.0f, 30.0f}) {
        Bobber b({0, 0, 0});
        b.rig.goLive(1.2f);
        b.rig.frame(0);
        b.rig.frames(static_cast<int>(fps), 1.0f / fps);  // one second
        EXPECT_NEAR(b.o->position().x, -2.16f, 2e-3) << "at " << fps << " frames per second";
        EXPECT_NEAR(b.o->position().y, -1.0f, 2e-3) << "the fall is SpeedValue a second, unscaled";
    }
}

TEST(MoveUpDown, ItTurnsUpOncePastTheLowerLimitAndDownOncePastTheUpperOne) {
    Bobber b({5, 0, 0});
    b.rig.goLive(1.2f);
    b.rig.frame(0);
    EXPECT_EQ(b.bob->startPosition, (eng::Vec3{5, 0, 0}));
    EXPECT_EQ(b.bob->direction, 0.0f) << "it starts downward";

    float lowest = 0;
    int frames = 0;
    // Falling 4.5 units at one a second takes about 270 frames; the cap of 600 ends the loop if
    // the enemy never turns, and the assertion after it then reports that.
    while (b.bob->direction == 0 && frames < 60 * 10) {
        b.rig.frame(1.0f / 60);
        // Read after the frame, so the step that crosses the limit counts towards the lowest
        // point.
        lowest = std::min(lowest, b.o->position().y);
        ++frames;
    }
    ASSERT_EQ(b.bob->direction, 1.0f);
    EXPECT_LT(lowest, -4.5f) << "it turned before passing the limit";
    EXPECT_GT(lowest, -4.5f - 1.0f / 60 - 1e-4) << "it overshot by more than one step";

    // Upward the climb is scaled by the game speed: 1.2 units a second.
    const float y0 = b.o->position().y;
    b.rig.frames(60, 1.0f / 60);
    EXPECT_NEAR(b.o->position().y - y0, 1.2f, 2e-3);

    frames = 0;
    // Starts below any height the enemy reaches, so the first reading replaces it.
    float highest = -10;
    // The whole swing up is 9 units at 1.2 a second, about 450 frames with 60 already spent, well
    // within the cap of 1200.
    while (b.bob->direction == 1 && frames < 60 * 20) {
        b.rig.frame(1.0f / 60);
        highest = std::max(highest, b.o->position().y);
        ++frames;
    }
    ASSERT_EQ(b.bob->direction, 0.0f);
    EXPECT_GT(highest, 4.5f);
    // One upward step is 1.2 / 60 = 0.02, the most it may pass the limit by.
    EXPECT_LT(highest, 4.5f + 1.2f / 60 + 1e-4);
}

// Only 0 and 1 move the enemy. With 2 the leftward drift stops as well as the swing, so x is
// compared along with y.
TEST(MoveUpDown, AnyOtherDirectionHoldsStill) {
    Bobber b({1, 1, 0});
    b.rig.goLive(1.2f);
    b.rig.frame(0);
    b.bob->direction = 2;
    b.rig.frames(30);
    EXPECT_EQ(b.o->position(), (eng::Vec3{1, 1, 0}));
}

}  // namespace
