// The autopilot plays the real binary from a first launch: the language choice, the guided run,
// the hub's tutorial, runs with a continue and restarts. Its lines must agree with what the store
// kept, and a session of it must reach the bonus level and the super phase.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/store/sqlite_prefs_store.hpp"
#include "process.hpp"
#include "progress/prefs_keys.hpp"

namespace {

const std::string kGame = SAUCER_BINARY;

using e2e::noDisplay;

struct RunLine {
    float gems = 0;
    std::string death;
    bool continued = false, bonus = false, super = false;
};

// "run N seed S: T s, distance D, gems G, death CAUSE[, continued][, bonus][, super]"
std::vector<RunLine> runLines(const std::string& out) {
    std::vector<RunLine> runs;
    std::istringstream in(out);
    std::string text;
    while (std::getline(in, text)) {
        if (text.rfind("run ", 0) != 0) continue;
        const auto gems = text.find(", gems "), death = text.find(", death ");
        if (gems == std::string::npos || death == std::string::npos) continue;
        RunLine r;
        r.gems = std::stof(text.substr(gems + 7, death - gems - 7));
        const std::string rest = text.substr(death + 8);
        r.death = rest.substr(0, rest.find(','));
        r.continued = rest.find("continued") != std::string::npos;
        r.bonus = rest.find("bonus") != std::string::npos;
        r.super = rest.find("super") != std::string::npos;
        runs.push_back(r);
    }
    return runs;
}

TEST(Autopilot, AFirstLaunchPlaysItselfIntoTheBonusLevelAndTheSuperPhaseAndTheStoreKeepsIt) {
    e2e::TempDir dir;
    const std::string data = dir.file("data");
    // About eight minutes of game time at most; the session ends at the third run's end.
    const auto r = e2e::run(kGame, {"--headless", "--autopilot", "--seed", "3", "--runs", "3", "--frames", "30000",
                                    "--data-dir", data},
                            noDisplay(), 240);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<RunLine> runs = runLines(r.out);
    ASSERT_FALSE(runs.empty()) << r.out;
    bool bonus = false, super = false;
    float gems = 0, deaths = 0;
    for (const RunLine& run : runs) {
        bonus = bonus || run.bonus;
        super = super || run.super;
        gems += run.gems;
        deaths += (run.death != "stopped") + run.continued;
    }
    EXPECT_TRUE(bonus) << r.out;
    EXPECT_TRUE(super) << r.out;
    EXPECT_NE(r.out.find("summary: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("peak objects alive"), std::string::npos) << r.out;

    for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << "the save was never set aside";
    auto prefs = store::openPrefsStore(data);
    EXPECT_EQ(prefs->getFloat(keys::LanguageFistStart), 1) << "the language was chosen";
    EXPECT_EQ(prefs->getFloat(keys::TrainingCount), 10) << "the hub's tutorial was gone through";
    EXPECT_EQ(prefs->getFloat(keys::FirstBonus), 1);
    EXPECT_GE(prefs->getFloat(keys::AchivQuorb), 1) << "the bonus portal was flown through";
    EXPECT_EQ(prefs->getFloat(keys::Gem), gems) << "every crystal the lines count is in the store";
    EXPECT_EQ(prefs->getFloat(keys::DeathValue), deaths) << "every death the lines count is in the store";
}

TEST(Autopilot, ItsFlagsAreCheckedBeforeTheGameStarts) {
    e2e::TempDir dir;
    const std::string data = dir.file("data");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--runs", "3"}, {"--reaction", "100"}, {"--autopilot", "--reaction", "5000"},
          {"--autopilot", "--runs", "0"}}) {
        std::vector<std::string> all{"--headless", "--data-dir", data};
        all.insert(all.end(), args.begin(), args.end());
        const auto r = e2e::run(kGame, all, noDisplay());
        EXPECT_EQ(r.code, 2) << args[0] << " " << args[1] << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(data)) << "the game did not start";
}

}  // namespace
