// The damaged-store table, through the real binary: each row leaves the data folder in one kind of
// trouble before a launch. The game starts every time, says what it did in one line, keeps what
// was sound, and saves again once it can (the next launch, or later in the same one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "e2e/process.hpp"
#include "platform/store/sqlite_prefs_store.hpp"
#include "store_reader.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kGame = SAUCER_BINARY;
constexpr double kSoundGems = 1234;  // a value of the store before the trouble
constexpr double kSoundDeaths = 5;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string noise(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
}

// A store as a player leaves it: some gems, some deaths, the tutorial still ahead (so a launch
// straight into the run plays its guided run, dies once and writes at once).
void makeSoundStore(const std::string& data) {
    fs::create_directories(data);
    auto s = store::openPrefsStore(data);
    s->setFloat("Gem", static_cast<float>(kSoundGems));
    s->setFloat("DeathValue", static_cast<float>(kSoundDeaths));
}

std::vector<std::string> linesOf(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

bool anythingMovedAside(const std::string& data) {
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

struct Row {
    const char* trouble;
    std::function<void(const std::string& data)> make;  // after the sound store was made
    e2e::EnvChanges env;                                // for the launch in trouble
    const char* says;          // a part of the one line it logs ("" : it has nothing to say)
    bool keepsSoundValues;     // the gems and deaths outlive the trouble
    bool movesAside;           // the unreadable file is kept beside, under a new name
    std::function<void(const std::string& data)> mend;  // what the player fixes before the next launch
};

e2e::EnvChanges shim(const std::string& data, const char* mode) {
    // The sanitizer build wants its runtime first; the shim is plain and harmless before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"LD_PRELOAD", SAUCER_FS_SHIM}, {"SAUCER_SHIM_DIR", data}, {"SAUCER_SHIM_MODE", mode},
            {"SAUCER_SHIM_FULL_WRITES", "12"},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
}

TEST(DamagedStore, EveryKindOfTroubleStartsTheGameAndLosesNothingSound) {
    e2e::TempDir root;
    auto prefs = [](const std::string& data) { return data + "/prefs.sqlite"; };
    auto nothing = [](const std::string&) {};
    const std::vector<Row> rows = {
        {"an empty file", [&](const std::string& d) { writeBytes(prefs(d), ""); }, {}, "", false, false, nothing},
        {"a truncated file", [&](const std::string& d) {
             const std::string b = bytesOf(prefs(d));
             fs::remove(prefs(d) + "-wal");
             writeBytes(prefs(d), b.substr(0, b.size() / 3 + 100));
         }, {}, "was damaged", false, true, nothing},
        {"flipped bits", [&](const std::string& d) {
             std::string b = bytesOf(prefs(d));
             for (std::size_t i = 4096; i < b.size(); i += 7) b[i] = static_cast<char>(b[i] ^ 0x5a);
             writeBytes(prefs(d), b);
         }, {}, "was damaged", false, true, nothing},
        {"garbage", [&](const std::string& d) { writeBytes(prefs(d), noise(20000, 1)); }, {}, "was damaged", false, true, nothing},
        {"another program's database", [&](const std::string& d) {
             fs::remove(prefs(d));
             const auto r = e2e::run("/usr/bin/env", {"python3", "-c",
                 "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('create table t(a)'); c.commit()", prefs(d)});
             ASSERT_EQ(r.code, 0) << r.err;
         }, {}, "holds no preferences of this game", false, true, nothing},
        {"a folder in the store's place", [&](const std::string& d) {
             fs::remove(prefs(d));
             fs::create_directory(prefs(d));
         }, {}, "progress is kept in memory only", false, false, [&](const std::string& d) { fs::remove(prefs(d)); }},
        {"a read-only folder", nothing, shim("", "readonly"), "progress is kept in memory only", true, false, nothing},
        {"a garbage log beside a good file", [&](const std::string& d) { writeBytes(prefs(d) + "-wal", noise(5000, 2)); }, {},
         "prefs.sqlite-wal", true, true, nothing},
        {"a value of the wrong kind", [&](const std::string& d) {
             auto s = store::openPrefsStore(d);
             s->setInt("DeathValue", 5);
         }, {}, "ignored the stored DeathValue: it holds an int", false, false, nothing},
        {"a disk that fills up for a while", nothing, shim("", "full"), "cannot save", true, false, nothing},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.trouble);
        const std::string data = root.file("data" + std::to_string(n++));
        makeSoundStore(data);
        r.make(data);
        e2e::EnvChanges env = r.env;
        if (env.count("SAUCER_SHIM_DIR")) env["SAUCER_SHIM_DIR"] = data;
        env["DISPLAY"] = std::nullopt;
        env["SDL_AUDIODRIVER"] = "dummy";

        const auto launch = e2e::run(kGame, {"--headless", "--scene", "2", "--frames", "3000", "--data-dir", data}, env);
        ASSERT_EQ(launch.code, 0) << "the game did not start: " << launch.err;
        const auto said = linesOf(launch.err, "prefs: ");
        if (*r.says == '\0') {
            EXPECT_TRUE(said.empty()) << said.front();
        } else {
            ASSERT_FALSE(said.empty()) << "said nothing";
            EXPECT_NE(said.front().find(r.says), std::string::npos) << said.front();
            // A full disk says when saving works again; every other trouble is one line.
            EXPECT_EQ(said.size(), std::string(r.says) == "cannot save" ? 2u : 1u) << launch.err;
        }
        EXPECT_EQ(anythingMovedAside(data), r.movesAside);

        r.mend(data);
        const auto next = e2e::run(kGame, {"--headless", "--scene", "2", "--frames", "3000", "--data-dir", data},
                                   {{"DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(next.code, 0) << next.err;
        EXPECT_TRUE(linesOf(next.err, "prefs: ").empty()) << "the next launch finds a sound store: " << next.err;
        const reliability::Reading after = reliability::readStore(prefs(data));
        ASSERT_TRUE(after.sound) << after.problem;
        auto value = [&](const char* key) { return after.numbers.count(key) ? after.numbers.at(key) : -1.0; };
        if (r.keepsSoundValues) {
            EXPECT_EQ(value("Gem"), kSoundGems);
            EXPECT_GE(value("DeathValue"), kSoundDeaths + 1) << "the deaths since were saved";
        } else {
            EXPECT_GE(value("DeathValue"), 1) << "saving works again";
        }
    }
}

// A folder in which nothing can be written holds every file of the game, not the progress alone:
// the launch says so once, in the progress's line, and the lock, the services' files, the language
// choice and the analytics log, kept in memory as the progress is, add nothing of their own.
TEST(DamagedStore, AFolderNothingCanBeWrittenInIsSaidInOneLine) {
    e2e::TempDir root;
    const std::string data = root.file("data");
    makeSoundStore(data);
    e2e::EnvChanges env = shim(data, "readonly");
    env["DISPLAY"] = std::nullopt;
    env["SDL_AUDIODRIVER"] = "dummy";
    const auto launch = e2e::run(kGame, {"--headless", "--autopilot", "--runs", "1", "--seed", "4", "--data-dir", data}, env);
    ASSERT_EQ(launch.code, 0) << launch.err;
    EXPECT_NE(launch.out.find("run 1 seed 4"), std::string::npos) << "the run was played: " << launch.out;
    EXPECT_EQ(std::count(launch.err.begin(), launch.err.end(), '\n'), 1) << launch.err;
    EXPECT_EQ(launch.err.rfind("prefs: ", 0), 0u) << launch.err;
    EXPECT_NE(launch.err.find("progress is kept in memory only, and so are the services' files"), std::string::npos) << launch.err;
    EXPECT_EQ(reliability::readStore(data + "/prefs.sqlite").numbers.at("Gem"), kSoundGems);
}

}  // namespace
