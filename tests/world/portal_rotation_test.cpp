// The portal spins at SpeedZ degrees a second, whatever the game speed.
#include <gtest/gtest.h>

#include "world/portal_rotation.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

TEST(PortalRotation, SpinsThirtyDegreesASecondClockwiseAtAnyGameSpeed) {
    for (float speed : {1.2f, 2.0f}) {
        WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) { s.create("Portal").add<PortalRotation>(); }});
        rig.goLive(speed);
        rig.frame(0);
        rig.frames(60);
        EXPECT_NEAR(rig.scene().findByName("Portal")->rotation(), -30.0f, 1e-3) << "at game speed " << speed;
    }
}

}  // namespace
