// The real binary, as a player or a CI job starts it: headless runs, scripts that do not read,
// scripts that press what is not there, no display, and a real window on a private X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "platform/sdl/png.hpp"
#include "platform/store/sqlite_prefs_store.hpp"
#include "process.hpp"
#include "progress/prefs_keys.hpp"

namespace {

const std::string kGame = SAUCER_BINARY;

// A screenshot that shows a scene: the size asked for and a picture, not one flat colour.
void expectAPicture(const std::string& path, int width, int height) {
    std::string error;
    const auto image = sdl::readPng(path, error);
    ASSERT_TRUE(image) << path << ": " << error;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image->pixels.size(); i += 97) colours.insert(image->pixels[i]);
    EXPECT_GT(colours.size(), 50u) << path << " looks blank";
}

using e2e::noDisplay;

TEST(GameBinary, ABadScriptLineStopsTheGameBeforeItStarts) {
    e2e::TempDir dir;
    dir.write("bad.txt", "# warm up\nwait 1\nfly away\nquit\n");
    const std::string data = dir.file("data");
    const auto r = e2e::run(kGame, {"--headless", "--data-dir", data, "--script", dir.file("bad.txt")}, noDisplay());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("bad.txt:3:"), std::string::npos) << "names the file and the line: " << r.err;
    EXPECT_NE(r.err.find("fly away"), std::string::npos) << "shows the line: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(data)) << "the game did not start: it made no data folder";
}

TEST(GameBinary, AMissingScriptIsABadScript) {
    e2e::TempDir dir;
    const auto r = e2e::run(kGame, {"--headless", "--data-dir", dir.file("data"), "--script", dir.file("none.txt")}, noDisplay());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("none.txt"), std::string::npos) << r.err;
}

TEST(GameBinary, AScriptThatIsNoBoundedFileIsRefusedInOneShortMessage) {
    e2e::TempDir dir;
    dir.write("huge.txt", std::string(10 * 1024 * 1024, 'w'));
    dir.write("long.txt", std::string(200000, 'w') + "\nquit\n");
    std::filesystem::create_directory(dir.file("folder"));
    struct Row {
        std::string script;
        const char* reason;
    };
    for (const Row& r : {Row{"/dev/zero", "must be a regular file"}, Row{dir.file("folder"), "must be a regular file"},
                         Row{dir.file("huge.txt"), "larger than"}, Row{dir.file("long.txt"), "unknown command"}}) {
        const auto run = e2e::run(kGame, {"--headless", "--data-dir", dir.file("data"), "--script", r.script}, noDisplay(), 60);
        EXPECT_FALSE(run.timedOut) << r.script;
        EXPECT_EQ(run.code, 2) << r.script << ": " << run.err.substr(0, 300);
        EXPECT_NE(run.err.find(r.reason), std::string::npos) << r.script << ": " << run.err.substr(0, 300);
        EXPECT_LT(run.err.size(), 1000u) << r.script << ": the message quotes only the start of the line";
    }
}

TEST(GameBinary, ASecondCopyOnTheSameFolderStopsAndAKilledCopyNeverBlocks) {
    e2e::TempDir dir;
    const std::string data = dir.file("data");
    e2e::Child first(kGame, {"--headless", "--data-dir", data}, noDisplay());
    // Once the store is open the first copy holds the folder.
    for (int i = 0; i < 2000 && !std::filesystem::exists(data + "/prefs.sqlite"); ++i) usleep(5000);
    ASSERT_TRUE(first.running()) << first.err();
    const auto second = e2e::run(kGame, {"--headless", "--frames", "10", "--data-dir", data}, noDisplay());
    EXPECT_EQ(second.code, 1) << second.err;
    EXPECT_NE(second.err.find("saucer: the data folder " + data + " is in use by another copy of the game"), std::string::npos)
        << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << "one line: " << second.err;

    first.kill();
    const auto third = e2e::run(kGame, {"--headless", "--frames", "10", "--data-dir", data}, noDisplay());
    EXPECT_EQ(third.code, 0) << "the killed copy's lock went with it: " << third.err;
}

TEST(GameBinary, LinksPlantedInTheDataFolderAreNotWrittenThrough) {
    namespace fs = std::filesystem;
    e2e::TempDir dir;
    const std::string data = dir.file("data");
    fs::create_directories(data);
    fs::create_directories(dir.file("outside"));
    for (const char* name : {"prefs.sqlite", "analytics.jsonl"}) {
        dir.write(std::string("outside/") + name, "keep me\n");
        fs::create_symlink(dir.file(std::string("outside/") + name), data + "/" + name);
    }
    // A first launch: the language is chosen and stored, and the first events are logged.
    dir.write("s.txt", "wait 3\npress ButtonTest_en\npress LoadingPanelActive\nwait 2\nquit\n");
    const auto r = e2e::run(kGame, {"--headless", "--data-dir", data, "--script", dir.file("s.txt")}, noDisplay());
    EXPECT_EQ(r.code, 0) << r.err;
    for (const char* name : {"prefs.sqlite", "analytics.jsonl"}) {
        EXPECT_EQ(fs::file_size(dir.file(std::string("outside/") + name)), 8u) << name << " was written through its link";
    }
    EXPECT_NE(r.err.find("prefs.sqlite is a symbolic link"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("analytics.jsonl (it is a symbolic link"), std::string::npos) << r.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("outside")), fs::directory_iterator()), 2)
        << "nothing new beside the links' targets";
}

TEST(GameBinary, HeadlessRunsItsFramesAndEnds) {
    e2e::TempDir dir;
    const auto r = e2e::run(kGame, {"--headless", "--frames", "600", "--seed", "7", "--data-dir", dir.file("data"),
                                    "--screenshot", dir.file("last.png")},
                            noDisplay());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(r.timedOut);
    expectAPicture(dir.file("last.png"), 1280, 720);
}

TEST(GameBinary, HeadlessScreenshotsAreDrawnOffscreen) {
    e2e::TempDir dir;
    const std::string last = dir.file("last.png");
    dir.write("s.txt", "wait 0.5\nscreenshot " + dir.file("start.png") + "\nwait 1\nhold thrust\nwait 0.2\n"
                       "release thrust\nscreenshot " + dir.file("flying.png") + "\nwait 0.1\nquit\n");
    const auto r = e2e::run(kGame, {"--headless", "--seed", "3", "--data-dir", dir.file("data"), "--script",
                                    dir.file("s.txt"), "--screenshot", last},
                            noDisplay());
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* shot : {"start.png", "flying.png", "last.png"}) expectAPicture(dir.file(shot), 1280, 720);
}

// A player's terminal shows what matters only: a session of a first launch, its guided run, the
// hub and later runs prints nothing on stderr; the game's own trace is there when asked for.
TEST(GameBinary, ASessionPrintsNoTraceUnlessAskedFor) {
    for (const bool asked : {false, true}) {
        e2e::TempDir dir;
        e2e::EnvChanges env = noDisplay();
        env["SAUCER_LOG"] = asked ? std::optional<std::string>("debug") : std::nullopt;
        const auto r = e2e::run(kGame, {"--headless", "--autopilot", "--runs", "3", "--seed", "2", "--data-dir", dir.file("data")},
                                env);
        ASSERT_EQ(r.code, 0) << r.err;
        if (asked) {
            EXPECT_NE(r.err.find("SavedAchiv\n"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

// A data folder that cannot be made (a file, or a folder under one, in its place): the game plays
// on what it holds in memory and says so in one line, not once for every file it would keep there.
TEST(GameBinary, ADataFolderThatCannotBeMadeIsOneLineAndTheGamePlaysOn) {
    e2e::TempDir dir;
    {
        std::ofstream(dir.file("a-file")) << "not a folder\n";
    }
    for (const std::string& data : {dir.file("a-file"), dir.file("a-file") + "/saucer"}) {
        SCOPED_TRACE(data);
        const auto r = e2e::run(kGame, {"--headless", "--autopilot", "--runs", "1", "--seed", "4", "--data-dir", data}, noDisplay());
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("run 1 seed 4"), std::string::npos) << "the run was played: " << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("data folder: cannot create " + data, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("kept in memory only"), std::string::npos) << r.err;
    }
}

TEST(GameBinary, PressingWhatIsNotThereStopsTheScript) {
    e2e::TempDir dir;
    dir.write("s.txt", "wait 0.1\npress NoSuchControl\nwait 100\n");
    const auto r = e2e::run(kGame, {"--headless", "--data-dir", dir.file("data"), "--script", dir.file("s.txt")}, noDisplay());
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("s.txt:2: press NoSuchControl"), std::string::npos) << r.err;
}

// A press is a finger on the control's centre: what lies over it there takes the touch. A control
// under a dimming cover (the first run's intro, the pause overlay, the hub tutorial's veil) cannot be
// reached and stops the script, naming the cover; the one control a cover leaves open is pressed.
TEST(GameBinary, APressReachesOnlyWhatATouchOnItsCentreWould) {
    struct Row {
        const char* what;
        float tutorial;  // the stored tutorial state; -1 for a fresh start
        const char* scene;
        std::string script;
        int code;
        const char* message;  // in the script's stop message; empty when it plays through
    };
    const Row rows[] = {
        {"start under the first run's intro", -1, "2", "wait 0.5\npress StartGame\nquit\n", 3,
         "s.txt:2: press StartGame: it lies under IntroShade"},
        {"pause under the pause overlay", 10, "2", "press StartGame\nwait 1\nkey escape\nwait 0.1\npress PauseButton\nquit\n",
         3, "s.txt:5: press PauseButton: it lies under PauseShade"},
        {"a hub page under the tutorial's veil", 3, "1", "wait 0.5\npress SettingPanelProv\nquit\n", 3,
         "s.txt:2: press SettingPanelProv: it lies under Training_Panel_2_Shade"},
        {"the control the veil leaves open", 3, "1", "wait 0.5\npress Training_Step_4\nwait 0.5\npress Training_Step_6\nquit\n",
         0, ""},
        // Escape in the frame a page opened belongs to the hub the player still saw: the page stays.
        {"a page Escape met as it opened", 10, "1", "wait 0.5\npress SettingPanelProv\nkey escape\nwait 0.1\npress Audiotoggle\nquit\n",
         0, ""},
        // The hub built anew in a language chosen opens on the settings page it was chosen on.
        {"the settings page after a language chosen", 10, "1",
         "wait 0.5\npress SettingPanelProv\nwait 0.1\npress SettingsLanguage_de\nwait-hidden 5 LanguageLoadingPanel\n"
         "wait 0.1\npress Audiotoggle\nquit\n",
         0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        e2e::TempDir dir;
        const std::string data = dir.file("data");
        if (row.tutorial >= 0) {
            std::filesystem::create_directories(data);
            store::openPrefsStore(data)->setFloat(keys::TrainingCount, row.tutorial);
        }
        dir.write("s.txt", row.script);
        const auto r = e2e::run(kGame, {"--headless", "--scene", row.scene, "--data-dir", data, "--script", dir.file("s.txt")},
                                noDisplay());
        EXPECT_EQ(r.code, row.code) << r.err;
        if (*row.message) {
            EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
        }
    }
}

// --stats counts each frame under the scene it was played in: a first launch's logo and language
// choice, then its guided run, each scene loaded anew counted on its own from its first frame.
TEST(GameBinary, StatsCountTheFramesOfEachSceneUnderItsName) {
    e2e::TempDir dir;
    dir.write("s.txt", "wait 2\npress ButtonTest_en\npress LoadingPanelActive\nwait 8\nmark later\nwait 2\nquit\n");
    const auto r = e2e::run(kGame, {"--headless", "--stats", "--seed", "4", "--data-dir", dir.file("data"), "--script",
                                    dir.file("s.txt")},
                            noDisplay());
    ASSERT_EQ(r.code, 0) << r.err;
    auto frames = [&](const std::string& section) {
        const std::string key = "scene=" + section + " frames=";
        const std::size_t at = r.out.find(key);
        return at == std::string::npos ? -1 : std::atoi(r.out.c_str() + at + key.size());
    };
    // 12 s of 1/60 s frames: about 2 s on the logo scene and its loading, the rest in the run.
    EXPECT_NEAR(frames("logo"), 2 * 60, 20) << r.out;
    EXPECT_NEAR(frames("run"), 8 * 60, 20) << r.out;
    EXPECT_NEAR(frames("run/later"), 2 * 60, 2) << r.out;
}

// The super phase comes when the run gets there: a script that waits for its aura times that
// phase, the whole of it and nothing else, and a wait for what never shows stops the script.
TEST(GameBinary, AScriptWaitsForWhatTheGameShows) {
    e2e::TempDir dir;
    dir.write("super.txt", "wait 25\nmark between\nwait-shown 300 SuperEffectObj\nmark super\n"
                           "wait-hidden 30 SuperEffectObj\nmark after\nquit\n");
    const auto r = e2e::run(kGame, {"--headless", "--stats", "--seed", "5", "--scene", "2", "--autopilot", "--data-dir",
                                    dir.file("data"), "--script", dir.file("super.txt")},
                            noDisplay());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::size_t at = r.out.find("scene=run/super frames=");
    ASSERT_NE(at, std::string::npos) << r.out;
    const int frames = std::atoi(r.out.c_str() + at + std::string("scene=run/super frames=").size());
    EXPECT_NEAR(frames, 8 * 60, 2) << "the phase lasts 8 s of 1/60 s frames: " << r.out;
    EXPECT_NE(r.out.find("scene=run/after frames="), std::string::npos) << r.out;

    dir.write("never.txt", "wait 0.5\nwait-shown 1 NoSuchObject\nquit\n");
    const auto never = e2e::run(kGame, {"--headless", "--data-dir", dir.file("data"), "--script", dir.file("never.txt")},
                                noDisplay());
    EXPECT_EQ(never.code, 3) << never.err;
    EXPECT_NE(never.err.find("never.txt:2: wait-shown 1 NoSuchObject: still not shown"), std::string::npos) << never.err;
}

TEST(GameBinary, WithNoDisplayItSaysSoAndEnds) {
    e2e::TempDir dir;
    const auto r = e2e::run(kGame, {"--frames", "10", "--data-dir", dir.file("data")}, noDisplay());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("saucer: cannot open a window: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
}

// Fonts: a damaged DejaVu Sans is passed over for one that opens, in one line, and the game
// plays on; with no font at all on the machine (its font folders hidden in a mount namespace of
// the test's own) a game that must draw stops at once with one line saying what to install.
TEST(GameBinary, ADamagedFontFallsBackAndNoFontAtAllStopsTheGameClearly) {
    e2e::TempDir dir;
    std::filesystem::create_directories(dir.file("fonts"));
    dir.write("fonts/DejaVuSans.ttf", "no font in here");
    e2e::EnvChanges env = noDisplay();
    env["SAUCER_FONT_DIR"] = dir.file("fonts");
    const auto damaged = e2e::run(kGame, {"--headless", "--frames", "30", "--data-dir", dir.file("data"), "--screenshot",
                                          dir.file("damaged.png")},
                                  env);
    ASSERT_EQ(damaged.code, 0) << damaged.err;
    EXPECT_NE(damaged.err.find(dir.file("fonts/DejaVuSans.ttf") + " cannot be opened"), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.err.find("; texts use "), std::string::npos) << damaged.err;
    EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1) << "one line: " << damaged.err;
    expectAPicture(dir.file("damaged.png"), 1280, 720);

    const std::string unshare = "/usr/bin/unshare";
    if (!std::filesystem::exists(unshare) || e2e::run(unshare, {"-rm", "true"}).code != 0)
        GTEST_SKIP() << "no mount namespace of our own here";
    std::filesystem::create_directories(dir.file("empty"));
    dir.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");  // fontconfig knows no folder
    env["SAUCER_FONT_DIR"] = std::nullopt;
    env["FONTCONFIG_FILE"] = dir.file("fonts.conf");
    const auto none = e2e::run(unshare, {"-rm", "sh", "-c",
                                           "mount --bind \"$0\" /usr/share/fonts && exec \"$1\" --headless --frames 600 "
                                           "--data-dir \"$2\" --screenshot \"$3\"",
                                           dir.file("empty"), kGame, dir.file("data"), dir.file("none.png")},
                               env);
    EXPECT_EQ(none.code, 1) << none.err;
    EXPECT_NE(none.err.find("saucer: no font can be opened: "), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("fonts-dejavu-core"), std::string::npos) << none.err;
    EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 1) << "one line: " << none.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.png"))) << "no picture without its texts";
}

TEST(GameBinary, AWindowOpensDrawsAndQuitsFromAScript) {
    const std::string server = e2e::VirtualDisplay::findServer();
    if (server.empty()) GTEST_SKIP() << "Xvfb is not installed";
    e2e::VirtualDisplay x(server);
    ASSERT_TRUE(x.ready()) << x.error();

    e2e::TempDir dir;
    const std::string shot = dir.file("window.png");
    dir.write("s.txt", "wait 0.5\nhold thrust\nwait 0.3\nrelease thrust\nkey escape\nscreenshot " + shot + "\nquit\n");
    // The X11 libraries SDL loads for the window, and unloads when it closes, leave small leaks
    // that the leak checker can no longer name or suppress; the headless runs above keep the leak
    // check on the same binary.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
    const auto r = e2e::run(kGame, {"--script", dir.file("s.txt"), "--data-dir", dir.file("data")},
                            {{"DISPLAY", x.display()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"},
                             {"ASAN_OPTIONS", asanOptions}},
                            120);
    ASSERT_FALSE(r.timedOut) << "the quit line did not end the game";
    ASSERT_EQ(r.code, 0) << r.err;
    expectAPicture(shot, 1280, 720);
}

}  // namespace
