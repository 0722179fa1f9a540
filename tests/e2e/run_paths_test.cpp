// Paths of a run played against the real binary by a returning player: a press on the run
// scene's first frame, restart-then-continue (every run may be continued once), and a window that
// loses its focus to another program during the countdown (the run waits under the overlay); and
// a new player who leaves while the first run's scene is still loading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/png.hpp"
#include "platform/store/sqlite_prefs_store.hpp"
#include "process.hpp"
#include "progress/prefs_keys.hpp"

namespace {

const std::string kGame = SAUCER_BINARY;

using e2e::countLines;
using e2e::noDisplay;

// A player past the tutorial, so the run scene opens on its start page.
std::string returningPlayer(const e2e::TempDir& dir) {
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    auto prefs = store::openPrefsStore(data);
    prefs->setFloat(keys::TrainingCount, 10);
    return data;
}

TEST(RunPaths, EveryRunMayBeContinuedOnceAlsoAfterARestart) {
    e2e::TempDir dir;
    const std::string data = returningPlayer(dir);
    // The released craft falls and dies within a few seconds of each countdown.
    dir.write("s.txt",
              "press StartGame\nwait 6\n"              // a press on the scene's first frame
              "press ContinueButton\nwait 6\n"         // the first run, continued
              "press RestartButton\nwait 0.1\npress StartGame\nwait 6\n"
              "press ContinueButton\nwait 6\n"         // the new run offers it again
              "quit\n");
    const auto r = e2e::run(kGame, {"--headless", "--scene", "2", "--seed", "4", "--data-dir", data, "--script",
                                    dir.file("s.txt")},
                            noDisplay());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(countLines(data + "/analytics.jsonl", "InGameTime"), 4) << "four deaths, each logged once";

    // A continued run is not offered a second continue.
    dir.write("again.txt", "wait 0.1\npress StartGame\nwait 6\npress ContinueButton\nwait 6\npress ContinueButton\nquit\n");
    const auto again = e2e::run(kGame, {"--headless", "--scene", "2", "--seed", "4", "--data-dir", data, "--script",
                                        dir.file("again.txt")},
                                noDisplay());
    EXPECT_EQ(again.code, 3) << again.err;
    EXPECT_NE(again.err.find("again.txt:6: press ContinueButton: it is hidden"), std::string::npos) << again.err;
}

// The Resume button's face, left of the countdown's digits: bright orange on the overlay, and
// never that colour on the countdown, the run or the game-over page (whose Restart is blue there).
bool resumeButtonAt(const eng::Bitmap& shot) {
    const std::uint32_t p = shot.at(shot.width * 705 / 1920, shot.height * 635 / 1080);
    const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xff), b = static_cast<int>((p >> 8) & 0xff);
    return r > 200 && g > 90 && g < 220 && b < 120;
}

TEST(RunPaths, AWindowThatLosesItsFocusInTheCountdownWaitsUnderThePauseOverlay) {
    const std::string server = e2e::VirtualDisplay::findServer();
    if (server.empty()) GTEST_SKIP() << "Xvfb is not installed";
    e2e::VirtualDisplay x(server);
    ASSERT_TRUE(x.ready()) << x.error();
    e2e::TempDir dir;
    const std::string data = returningPlayer(dir);
    const std::string ready = dir.file("ready.png"), later = dir.file("later.png");
    // As the countdown begins the script says it is ready; another program then takes the
    // focus for two seconds and gives it back. Without the pause the run would go live and the
    // released craft would be dead before the last screenshot.
    dir.write("s.txt", "wait 0.5\npress StartGame\nwait 0.2\nscreenshot " + ready + "\nwait 6\nscreenshot " + later + "\nquit\n");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const e2e::EnvChanges env{{"DISPLAY", x.display()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"},
                              {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    e2e::Child thief(SAUCER_FOCUS_THIEF, {ready, "2000"}, env);
    const auto r = e2e::run(kGame, {"--scene", "2", "--data-dir", data, "--script", dir.file("s.txt")}, env, 120);
    const auto stole = thief.wait(30);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(stole.code, 0) << stole.err;

    std::string error;
    const auto before = sdl::readPng(ready, error);
    ASSERT_TRUE(before) << error;
    EXPECT_FALSE(resumeButtonAt(*before)) << "the countdown runs before the focus goes";
    const auto after = sdl::readPng(later, error);
    ASSERT_TRUE(after) << error;
    EXPECT_TRUE(resumeButtonAt(*after)) << "the player comes back to the pause overlay";
    EXPECT_EQ(countLines(data + "/analytics.jsonl", "InGameTime"), 0) << "and to a run not lost";
}

TEST(RunPaths, ANewPlayerWhoLeavesWhileTheFirstRunLoadsComesBackToItsIntroUnderThePauseOverlay) {
    const std::string server = e2e::VirtualDisplay::findServer();
    if (server.empty()) GTEST_SKIP() << "Xvfb is not installed";
    e2e::VirtualDisplay x(server);
    ASSERT_TRUE(x.ready()) << x.error();
    e2e::TempDir dir;
    const std::string data = dir.file("data");
    const std::string ready = dir.file("ready.png"), back = dir.file("back.png");
    // The language is chosen; another program then takes the focus for five seconds, and the
    // player's last press, made before leaving, loads the first run. Its intro starts the run by
    // itself: had the scene not heard that the player is away, the intro would be over and the
    // guided run counting down, unseen, by the time the player is back.
    dir.write("s.txt", "wait 3\npress ButtonTest_en\nscreenshot " + ready + "\nwait 1\npress LoadingPanelActive\nwait 7\nscreenshot " +
                           back + "\nquit\n");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const e2e::EnvChanges env{{"DISPLAY", x.display()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"},
                              {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    e2e::Child thief(SAUCER_FOCUS_THIEF, {ready, "5000"}, env);
    const auto r = e2e::run(kGame, {"--data-dir", data, "--script", dir.file("s.txt")}, env, 120);
    const auto stole = thief.wait(30);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(stole.code, 0) << stole.err;

    std::string error;
    const auto after = sdl::readPng(back, error);
    ASSERT_TRUE(after) << error;
    EXPECT_TRUE(resumeButtonAt(*after)) << "the player comes back to the pause overlay";
    auto prefs = store::openPrefsStore(data);
    EXPECT_EQ(prefs->getFloat(keys::TrainingCount), 0) << "the guided run is still to come";
}

}  // namespace
