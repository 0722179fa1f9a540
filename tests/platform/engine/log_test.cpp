// What reaches a player's terminal: every log line, and the debug trace only when asked for.
#include "platform/engine/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The debug switch is global, so the old setting is put back before returning. The debug line
// stands between two ordinary ones, so the returned text shows its order as well as its presence.
std::string printed(bool debugOn) {
    const bool was = eng::debugLog();
    eng::setDebugLog(debugOn);
    testing::internal::CaptureStderr();
    eng::log("prefs: cannot save");
    eng::debug("SavedInv");
    eng::log("analytics: events are not kept");
    std::string out = testing::internal::GetCapturedStderr();
    eng::setDebugLog(was);
    return out;
}

TEST(Log, DebugLinesReachStderrOnlyWhenAskedFor) {
    EXPECT_EQ(printed(false), "prefs: cannot save\nanalytics: events are not kept\n");
    EXPECT_EQ(printed(true), "prefs: cannot save\nSavedInv\nanalytics: events are not kept\n");
}

// The debug line has to reach the sink even while the switch is off, so the switch governs only
// what is printed to stderr.
TEST(Log, ASinkIsGivenBothKindsWhateverIsShown) {
    for (const bool debugOn : {false, true}) {
        const bool was = eng::debugLog();
        eng::setDebugLog(debugOn);
        std::vector<std::string> lines;
        eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
        testing::internal::CaptureStderr();
        eng::debug("SavedAchiv");
        eng::log("i18n: de.json lacks 2 texts");
        const std::string out = testing::internal::GetCapturedStderr();
        // The sink holds a reference to `lines`, which dies at the end of this pass, so it has to
        // be taken out first.
        eng::setLogSink({});
        eng::setDebugLog(was);
        EXPECT_EQ(lines, (std::vector<std::string>{"SavedAchiv", "i18n: de.json lacks 2 texts"})) << debugOn;
        EXPECT_EQ(out, "") << "a sink takes the place of stderr";
    }
}

// The whole value must match, in upper or lower case. A leading space, a missing letter or an
// extra one means off, and so does null, which stands for an unset variable.
TEST(Log, OnlyTheWordDebugTurnsTheTraceOn) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {
        {nullptr, false}, {"", false},      {"debug", true},  {"DEBUG", true}, {"Debug", true},
        {"deb", false},   {"debugs", false}, {"info", false}, {"1", false},    {" debug", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::debugLogAsked(c.value), c.on) << (c.value ? c.value : "(unset)");
}

}  // namespace
