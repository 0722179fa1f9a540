// The services' own leaderboard and achievements screens, opened from the hub's settings and from
// the run's start page of the real binary: a script can close each one only if it is on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/sqlite_prefs_store.hpp"
#include "process.hpp"

namespace {

const std::string kGame = SAUCER_BINARY;

TEST(ServicesScreens, OpenAndCloseFromTheHubAndFromTheRunsStartPage) {
    e2e::TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    {
        auto prefs = store::openPrefsStore(dir.file("data"));
        prefs->setFloat("TrainingCount", 10);
        prefs->setFloat("LanguageFistStart", 1);
    }
    const std::string both = "press LadderUI\nwait 0.2\npress ServicesScreen_Close\npress AchievsUI\nwait 0.2\npress ServicesScreen_Close\n";
    struct Where {
        const char* scene;
        std::string script;
    };
    for (const Where& w : {Where{"1", "wait 1\npress SettingPanelProv\nwait 0.1\n" + both + "quit\n"}, Where{"2", "wait 1\n" + both + "quit\n"}}) {
        SCOPED_TRACE(std::string("scene ") + w.scene);
        dir.write("s.txt", w.script);
        const auto r = e2e::run(kGame, {"--headless", "--data-dir", dir.file("data"), "--scene", w.scene, "--script", dir.file("s.txt")},
                                {{"DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

}  // namespace
