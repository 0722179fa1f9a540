// The game's own pages through a renderer that filters (OpenGL on SDL's offscreen driver): drawn
// with the small art and the digits of the numbers on shared textures, every frame has the pixels
// it has with a texture for each picture and each text.
#include <gtest/gtest.h>

#include "gl_pictures.hpp"
#include "run/run_fixture.hpp"

namespace {

using testing_support::RunFixture;
using testing_support::SharedAndOwnWindows;

TEST(SharedTextures, ARunLooksAsItDoesWithATextureForEachPicture) {
    std::string why;
    auto windows = SharedAndOwnWindows::open(why);
    if (!windows) GTEST_SKIP() << why;

    RunFixture run(testing_support::returningPlayer);
    std::size_t fewerCalls = 0, looks = 0;
    auto look = [&](const char* moment) {
        windows->look(run.scene(), moment);
        fewerCalls += windows->shared().stats().drawCalls < windows->own().stats().drawCalls;
        ++looks;
    };
    look("the start page");
    run.startRun();
    run.autopilot = true;
    for (int i = 0; i < 8; ++i) {
        run.seconds(1.5f);
        look("the live run");
    }
    // Let go for good: the craft falls, and the game-over page comes up over the still world.
    run.autopilot = false;
    eng::UiInput::actionUp(run.scene(), "thrust");
    for (int i = 0; i < 6; ++i) {
        run.seconds(1.5f);
        look("the fall and the game-over page");
    }
    EXPECT_GT(windows->shared().stats().sharedPictures, 20u) << "the run's small art and the glyphs lie on shared textures";
    EXPECT_EQ(windows->own().stats().sharedPictures, 0u);
    EXPECT_GT(fewerCalls, looks / 2) << "most frames reach the renderer in fewer calls";
}

}  // namespace
