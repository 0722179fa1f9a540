// The pieces that move by themselves hold still while the pieces are frozen (PauseCounter 1),
// even on frames that have time in them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "world/move_crystal.hpp"
#include "world/move_left.hpp"
#include "world/move_portal.hpp"
#include "world/move_up_down.hpp"
#include "world/portal_rotation.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::kFrame;
using worldtest::RigOptions;
using worldtest::WorldRig;

// Puts one self-moving component at a time on a bare object and runs it through two halves of
// thirty frames. With PauseCounter at 1 its position and rotation must stay exactly as placed;
// with it at 0 one of the two must change. The rows supply a name for the failure trace and a
// function that attaches the component.
struct Piece {
    const char* name;
    std::function<void(eng::GameObject&)> add;
};

const Piece kPieces[] = {
    {"MoveLeft", [](eng::GameObject& o) { o.add<MoveLeft>(); }},
    {"MoveCrystal", [](eng::GameObject& o) { o.add<MoveCrystal>(); }},
    {"MovePortal", [](eng::GameObject& o) { o.add<MovePortal>(-2.0f); }},
    {"MoveUpDown", [](eng::GameObject& o) { o.add<MoveUpDown>(); }},
    {"PortalRotation", [](eng::GameObject& o) { o.add<PortalRotation>(); }},
};

TEST(MovingPieces, NoneMovesWhileThePiecesAreFrozen) {
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        WorldRig rig({.withParallaxer = false, .more = [&](eng::Scene& s) {
                          auto& o = s.create("Piece");
                          o.setPosition({1, 1, 0});
                          p.add(o);
                      }});
        // The run is made live first, so that the pause counter, not a stopped run, is what holds
        // the piece.
        rig.goLive(1.5f);
        rig.inv->PauseCounter = 1;
        eng::GameObject& o = *rig.scene().findByName("Piece");
        rig.frames(30);
        EXPECT_EQ(o.position(), (eng::Vec3{1, 1, 0}));
        EXPECT_EQ(o.rotation(), 0.0f);

        // Without this half a component that never moves would pass the frozen check.
        rig.inv->PauseCounter = 0;
        rig.frames(30);
        // Either change counts, so a piece that spins in place passes too.
        EXPECT_TRUE(o.position() != (eng::Vec3{1, 1, 0}) || o.rotation() != 0.0f) << "it does not move at all";
    }
}

}  // namespace
