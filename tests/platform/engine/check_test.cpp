// The engine's one check is on in every build: a programmer's mistake stops with its message.
#include "platform/engine/check.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CheckTest, AHoldingConditionGoesOnWithoutEvaluatingTheMessage) {
    int built = 0;
    // Counts its own calls. The macro has to place the message where it runs only on failure; an
    // ordinary function would evaluate the argument first and make the count 1.
    auto message = [&] {
        ++built;
        return "never shown";
    };
    ENG_CHECK(1 + 1 == 2, message());
    EXPECT_EQ(built, 0) << "the message is made only when the check fails";
}

TEST(CheckDeathTest, AFailureStopsWithItsMessageInEveryBuild) {
    struct Row {
        std::function<void()> mistake;
        const char* message;
    };
    const int lives = 0;
    const Row rows[] = {
        {[] { eng::fail("Thing: the wiring is wrong"); }, "saucer: Thing: the wiring is wrong"},
        {[&] { ENG_CHECK(lives > 0, "Craft: a run needs a life"); },
         "saucer: Craft: a run needs a life\n  \\(check \"lives > 0\" failed at .*check_test.cpp:[0-9]+\\)"},
    };
    // The statement runs in a child process, and its error output is matched against the message
    // as a regular expression. That is why the brackets are escaped and the path and line number
    // are left as patterns.
    for (const Row& r : rows) EXPECT_DEATH(r.mistake(), r.message) << r.message;
}

}  // namespace
