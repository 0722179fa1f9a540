// A new player's first launch, played by a script against the real binary, then a second launch
// over the same data folder: what the player saw is what the store and the services' files keep.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/sqlite_prefs_store.hpp"
#include "process.hpp"
#include "progress/prefs_keys.hpp"

namespace {

const std::string kGame = SAUCER_BINARY;

using e2e::countLines;
using e2e::noDisplay;

}  // namespace

TEST(FirstLaunch, TheGuidedRunEndsInOneRecordedDeathAndTheNextLaunchRemembersIt) {
    e2e::TempDir dir;
    const std::string data = dir.file("data");
    // Choose English, press start, then let the released craft fall through the intro's run.
    dir.write("first.txt", "wait 3\npress ButtonTest_en\npress LoadingPanelActive\nwait 30\nquit\n");
    const auto first = e2e::run(kGame, {"--headless", "--seed", "5", "--data-dir", data, "--script", dir.file("first.txt")},
                                noDisplay());
    ASSERT_EQ(first.code, 0) << first.err;
    {
        auto prefs = store::openPrefsStore(data);
        EXPECT_EQ(prefs->getFloat(keys::DeathValue), 1);
        EXPECT_EQ(prefs->getFloat(keys::TrainingCount), 3) << "only the tutorial's end is stored";
        EXPECT_GT(prefs->getFloat(keys::Distance), 0);
        EXPECT_EQ(prefs->getFloat(keys::LanguageFistStart), 1);
    }
    EXPECT_EQ(countLines(data + "/analytics.jsonl", "\"InGameTime"), 1) << "one run-length event per death";
    EXPECT_EQ(countLines(data + "/analytics.jsonl", "\"FirstLoad\""), 1);

    // The second launch offers no language choice: a press on it would stop the script.
    dir.write("second.txt", "wait 3\npress ButtonTest_en\nquit\n");
    const auto second = e2e::run(kGame, {"--headless", "--data-dir", data, "--script", dir.file("second.txt")}, noDisplay());
    EXPECT_EQ(second.code, 3) << "the language panel is not shown again: " << second.err;
    dir.write("third.txt", "wait 3\npress LoadingPanelActive\nwait 2\nquit\n");
    const auto third = e2e::run(kGame, {"--headless", "--data-dir", data, "--script", dir.file("third.txt")}, noDisplay());
    EXPECT_EQ(third.code, 0) << third.err;
    auto prefs = store::openPrefsStore(data);
    EXPECT_EQ(prefs->getFloat(keys::MenuCounter), 1) << "past the tutorial, start leads to the menu hub";
    EXPECT_EQ(prefs->getFloat(keys::DeathValue), 1) << "the record survives relaunches";
}
