// The pieces that slide left: their speed times the run's game speed, along their own x axis.
#include <gtest/gtest.h>

#include <functional>

#include "world/move_crystal.hpp"
#include "world/move_left.hpp"
#include "world/move_portal.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

TEST(SlidingPieces, EachSlidesAtItsSpeedTimesTheGameSpeed) {
    struct Row {
        const char* name;
        std::function<void(eng::GameObject&)> add;
        float speed;
        float unitsPerSecond;
    };
    // The last column is the piece's own speed times the game speed: 2.5 * 1.5 = 3.75 for
    // MoveLeft, 1.3 * 1.5 = 1.95 for MoveCrystal, 2 * 1.2 = 2.4 for MovePortal with the -2 it is
    // given, and 2.5 * 2 = 5 for the last row.
    const Row rows[] = {
        {"MoveLeft", [](eng::GameObject& o) { o.add<MoveLeft>(); }, 1.5f, 3.75f},
        {"MoveCrystal", [](eng::GameObject& o) { o.add<MoveCrystal>(); }, 1.5f, 1.95f},
        {"MovePortal", [](eng::GameObject& o) { o.add<MovePortal>(-2.0f); }, 1.2f, 2.4f},
        {"MoveLeft in the super mode", [](eng::GameObject& o) { o.add<MoveLeft>(); }, 2.0f, 5.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a fresh rig. Capturing the row by reference works because the scene is
        // built inside the rig's constructor, while the row is in scope.
        WorldRig rig({.withParallaxer = false, .more = [&](eng::Scene& s) {
                          auto& o = s.create("Piece");
                          o.setPosition({4, 1, 0});
                          r.add(o);
                      }});
        rig.goLive(r.speed);
        rig.frame(0);  // start
        eng::GameObject& o = *rig.scene().findByName("Piece");
        rig.frames(60);
        // Sixty frames are one second, so the first row ends at 4 - 3.75 = 0.25.
        EXPECT_NEAR(o.position().x, 4 - r.unitsPerSecond, 1e-3);
        EXPECT_EQ(o.position().y, 1.0f);
    }
}

TEST(SlidingPieces, ATurnedPieceSlidesAlongItsOwnAxis) {
    WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                      auto& o = s.create("Piece");
                      // Turned by 90 degrees, the piece's own x axis points up, so sliding left
                      // along it moves the piece down: 2.5 units in one second at game speed 1.
                      o.setRotation(90);
                      o.add<MoveLeft>();
                  }});
    rig.goLive(1.0f);
    rig.frame(0);
    rig.frames(60);
    const eng::Vec3 p = rig.scene().findByName("Piece")->position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, -2.5f, 1e-3);
}

}  // namespace
