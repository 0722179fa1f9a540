// Leaving the game mid-run (focus lost, minimized, the phone's home button) lets go of the thrust
// and pauses the live run, through the same input router the window feeds.
#include <gtest/gtest.h>

#include "platform/sdl/input.hpp"
#include "run/run_fixture.hpp"

namespace {

using sdl::InputEvent;

InputEvent event(InputEvent::Type type, std::string value = {}) {
    InputEvent e;
    e.type = type;
    e.value = std::move(value);
    e.holder = sdl::Holder::KeySpace;
    return e;
}

TEST(LeavingTheGame, PausesALiveRunAndLetsGoOfTheThrust) {
    testing_support::RunFixture run(testing_support::returningPlayer);
    sdl::InputRouter router;
    run.startRun();
    ASSERT_FALSE(run.game().gameOver) << "the run is live";
    router.apply(event(InputEvent::Type::ActionDown, "thrust"), run.scene());
    run.frames(2);
    ASSERT_TRUE(run.inv().CanControl) << "Space holds the thrust";

    EXPECT_FALSE(router.apply(event(InputEvent::Type::FocusLost), run.scene()));
    run.frames(1);
    EXPECT_FALSE(run.inv().CanControl);
    EXPECT_EQ(run.engine.time().timeScale(), 0);
    EXPECT_TRUE(run.shown("PausePanel"));
}

TEST(LeavingTheGame, OnTheStartPageNothingPauses) {
    testing_support::RunFixture run(testing_support::returningPlayer);
    sdl::InputRouter router;
    router.apply(event(InputEvent::Type::FocusLost), run.scene());
    run.frames(1);
    EXPECT_EQ(run.engine.time().timeScale(), 1);
    EXPECT_FALSE(run.shown("PausePanel"));
}

}  // namespace
