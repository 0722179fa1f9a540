// The bundle the app makes: everything for one data folder, in one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/local_services.hpp"
#include "platform/store/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using services::LocalServices;
using services::LocalServicesOptions;
using testing_support::ScratchFolder;

TEST(LocalServices, EachServiceKeepsItsOwnFileInTheDataFolder) {
    ScratchFolder data;
    {
        // The options are positional: data folder, asset folder, then three flags. The last flag
        // is the one that keeps everything in memory, as the in-memory test below shows.
        LocalServices s({data.path(), SAUCER_ASSET_DIR, false, false, false});
        services::GameContext c = s.context();
        c.prefs.setFloat("Gem", 100);
        c.gameServices.configure(true, false);
        c.gameServices.activate();
        c.gameServices.signIn({});
        s.pump();
        c.gameServices.reportProgress(s.config().gpgs.at("achievement_open_10_chest"), 100, {});
        c.analytics.setCollectionEnabled(true);
        c.analytics.logEvent("FirstLoad");
        // Scheduled after the pump, so this reminder reaches its file only when the bundle is
        // destroyed at the end of the block. That is why the files are looked for outside it.
        c.notifications.schedule({"Let's Go!", "Take it boy!", "app_icon", "icon_message", {0, 0.6f, 1, 1}, 3600});
        c.localization.setLanguage("de");
        c.browser.open("https://example.com/saucer/store");
        EXPECT_GT(c.clock.nowTicks(), services::kTicksAtUnixEpoch);
        // Comparing addresses shows that the context refers to the bundle's own configuration and
        // not to a copy.
        EXPECT_EQ(&c.config, &s.config());
    }
    for (const char* name : {"prefs.sqlite", "game_services.json", "analytics.jsonl", "notifications.json", "language.txt"}) {
        EXPECT_TRUE(fs::exists(data / name)) << name;
    }

    // Erasing progress touches the store only.
    LocalServices s({data.path(), SAUCER_ASSET_DIR, false, false, false});
    s.prefs().deleteAll();
    // Opened while `s` is still alive, so the erased store must already be on the disk and cannot
    // wait for the destructor of `s`.
    LocalServices next({data.path(), SAUCER_ASSET_DIR, false, false, false});
    EXPECT_FALSE(next.prefs().hasKey("Gem"));
    EXPECT_TRUE(next.gameServices().isSignedIn());
    EXPECT_EQ(next.localGameServices().achievementPercent(next.config().gpgs.at("achievement_open_10_chest")), 100.0);
    EXPECT_EQ(next.localization().language(), "de");
    // The reminder was set an hour ahead, so it is not yet due when this bundle reads the file.
    EXPECT_EQ(next.localNotifications().scheduled().size(), 1u);
}

TEST(LocalServices, ThePumpWritesTheRemindersScheduledSince) {
    ScratchFolder data;
    LocalServices s({data.path(), SAUCER_ASSET_DIR, false, false, false});
    s.context().notifications.schedule({"Let's Go!", "Take it boy!", "app_icon", "icon_message", {0, 0.6f, 1, 1}, 3600});
    s.pump();
    // `s` has not been destroyed, so only the pump can have written the file that this separate
    // scheduler reads.
    EXPECT_EQ(services::LocalNotifications(data / services::kNotificationsFileName).scheduled().size(), 1u)
        << "written while the game still runs";
}

TEST(LocalServices, TheServicesScreensReadInTheGamesOwnWords) {
    ScratchFolder data;
    LocalServices s({data.path(), SAUCER_ASSET_DIR, false, false, false});
    services::GameContext c = s.context();
    c.gameServices.configure(true, false);
    c.gameServices.activate();
    c.gameServices.signIn({});
    s.pump();
    // Scores are whole hundredths: 67 is shown as 67 / 100 = 0.67.
    c.gameServices.reportScore(s.config().gpgs.at("leaderboard_distance"), 67, {});  // a record of 0.67
    c.gameServices.reportProgress(s.config().gpgs.at("achievement_open_10_chest"), 100, {});
    c.gameServices.showLeaderboardUI();
    EXPECT_EQ(s.localGameServices().screen().lines, (std::vector<std::string>{"Leaderboard", "Distance: 0.67"}));
    // The language changes between the two screens, so the second must be built from the language
    // current when it is shown. The expected words are looked up after the switch too, which keeps
    // German text out of the test.
    c.localization.setLanguage("de");
    c.gameServices.showAchievementsUI();
    const auto& lines = s.localGameServices().screen().lines;
    ASSERT_EQ(lines.size(), 15u) << "the title, the count and thirteen goals";
    EXPECT_EQ(lines[0], c.localization.text("Menu.Achievements"));
    EXPECT_EQ(lines[2], c.localization.text("Achiv.Chest10") + ": " + c.localization.text("Services.Unlocked"));
    for (const std::string& line : lines) EXPECT_EQ(line.find("CgkI"), std::string::npos) << "an identifier shows: " << line;
}

TEST(LocalServices, AGarbageStoreBecomesAFreshOneAndIsSetAside) {
    ScratchFolder data;
    // A SQLite file starts with a fixed header text, which 5000 equal bytes do not have, so this
    // cannot be opened as a database.
    testing_support::writeAll(data / "prefs.sqlite", std::string(5000, '\x17'));
    LocalServices s({data.path(), SAUCER_ASSET_DIR, false, false, false});
    s.prefs().setFloat("Gem", 7);
    EXPECT_TRUE(s.prefs().savesToDisk());
    int aside = 0;
    // Each match adds 1. Only the prefix is compared because the rest of the name differs from
    // copy to copy.
    for (const auto& e : fs::directory_iterator(data.path())) aside += e.path().filename().string().starts_with("prefs.sqlite.damaged-");
    EXPECT_EQ(aside, 1);
}

TEST(LocalServices, InMemoryNothingReachesTheDataFolder) {
    ScratchFolder data;
    {
        // The block ends before the folder is checked, so files written by destructors would be
        // caught as well.
        LocalServices s({data.path(), SAUCER_ASSET_DIR, false, false, true});
        s.prefs().setFloat("Gem", 1);
        s.localization().setLanguage("ru");
        s.analytics().setCollectionEnabled(true);
        s.analytics().logEvent("FirstLoad");
    }
    EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(LocalServices, ABadAssetFolderStopsStartUpWithTheFileNamed) {
    ScratchFolder data;
    try {
        LocalServices s({data.path(), data / "no-assets", false, false, true});
        // Reached only if the constructor returns. An exception of another type passes the handler
        // below and fails the test too.
        ADD_FAILURE() << "accepted";
    } catch (const services::ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("game.json"), std::string::npos) << e.what();
    }
}

}  // namespace
