// The game is killed (SIGKILL) at random moments while it writes progress fast: after each kill an
// independent reader finds the store sound and no counter behind what it read just before the
// kill. A naive store that rewrites its file in place is killed the same way beside it, and must
// show a loss: that proves the test can see one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "e2e/process.hpp"
#include "platform/store/sqlite_prefs_store.hpp"
#include "progress/prefs_keys.hpp"
#include "reliability.hpp"
#include "store_reader.hpp"

namespace {

using reliability::Reading;
using Clock = std::chrono::steady_clock;

const std::string kGame = SAUCER_BINARY;

using e2e::noDisplay;

// Runs past the end of the tutorial once, then plays run after run: start, fall, die, restart.
// Each death writes the death count and, now and then, the record and the achievement counters.
std::string fastWriter() {
    std::string s = "wait 1\n";
    for (int i = 0; i < 2000; ++i) s += "press StartGame\nwait 5\npress RestartButton\nwait 0.1\n";
    return s + "quit\n";
}

// The values that only ever grow while the game plays this script.
bool isCounter(const std::string& key) { return key == "DeathValue" || key == "Distance" || key.rfind("Achiv", 0) == 0; }

// The kill moment: a while after the start, within the busiest writing.
int killAfterMs(std::mt19937& random) { return std::uniform_int_distribution<int>(20, 400)(random); }

// What the naive store's file says: its counter, or -1 when the file is not whole.
long naiveCounter(const std::string& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() < 4 || text.compare(text.size() - 2, 2, "}\n") != 0) return -1;
    long first = -1;
    int keys = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const long v = std::atol(line.c_str() + colon + 2);
        if (first == -1) first = v;
        if (v != first) return -1;
        ++keys;
    }
    return keys == 40 ? first : -1;
}

TEST(KillTest, TheGameKilledAtRandomMomentsLosesNothingWhereANaiveFileDoes) {
    const int kills = reliability::settings().kills;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "kill moments from seed " << seed);

    e2e::TempDir dir;
    const std::string data = dir.file("data");
    const std::string prefs = data + "/prefs.sqlite";
    dir.write("writer.txt", fastWriter());
    // The first launch plays the tutorial's guided run to its end; later launches restart at once.
    const auto first = e2e::run(kGame, {"--headless", "--scene", "2", "--frames", "3000", "--data-dir", data}, noDisplay());
    ASSERT_EQ(first.code, 0) << first.err;
    // A player who has rated the game: every seventh death would otherwise lay the rate prompt
    // over the game-over page, and the writer's restart could not be reached under it.
    store::openPrefsStore(data)->setFloat(keys::LikeProverka, 1);
    const double startDeaths = reliability::readStore(prefs).numbers["DeathValue"];

    int lostGame = 0;
    for (int k = 0; k < kills; ++k) {
        e2e::Child game(kGame, {"--headless", "--scene", "2", "--data-dir", data, "--script", dir.file("writer.txt")}, noDisplay());
        Reading before = reliability::readStore(prefs);
        const double deathsAtLaunch = before.numbers["DeathValue"];
        // Every other kill first waits for this launch's first saved death, so half the kills land
        // among the writes however slowly the game starts (the sanitizer build starts slowly); the
        // others land anywhere from the launch on, start-up included.
        bool waitForAWrite = k % 2 == 1;
        auto until = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < until || waitForAWrite) {
            ASSERT_LT(Clock::now(), giveUp) << "kill " << k << ": the game saved nothing for 30 s: " << game.err();
            Reading r = reliability::readStore(prefs);
            if (r.busy) continue;
            ASSERT_TRUE(r.sound) << "kill " << k << ", while running: " << r.problem;
            before = std::move(r);
            if (waitForAWrite && before.numbers["DeathValue"] > deathsAtLaunch) {
                waitForAWrite = false;
                until = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
            }
        }
        ASSERT_TRUE(game.running()) << "the game ended before its kill: " << game.err();
        game.kill();
        const Reading after = reliability::readStore(prefs);
        ASSERT_TRUE(after.sound) << "kill " << k << ": " << after.problem;
        for (const auto& [key, value] : before.numbers) {
            if (!isCounter(key)) continue;
            const auto it = after.numbers.find(key);
            const double now = it == after.numbers.end() ? -1 : it->second;
            if (now < value) ++lostGame;
            EXPECT_GE(now, value) << "kill " << k << ": " << key << " went back";
        }
    }
    const double endDeaths = reliability::readStore(prefs).numbers["DeathValue"];
    EXPECT_GE(endDeaths - startDeaths, kills / 2) << "the game wrote too little between the kills to prove anything";
    EXPECT_EQ(lostGame, 0);

    // The naive store, killed as often and the same way.
    const std::string naive = dir.file("naive.json");
    int lostNaive = 0;
    for (int k = 0; k < kills; ++k) {
        e2e::Child writer(reliability::settings().self, {"--naive-store", naive});
        const auto until = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        long last = -1;
        while (Clock::now() < until) last = std::max(last, naiveCounter(naive));
        writer.kill();
        const long after = naiveCounter(naive);
        if (after < 0 || after < last) ++lostNaive;
    }
    EXPECT_GT(lostNaive, 0) << "the naive store was never caught losing progress: the test could not see a loss";
    std::cout << "[ kills    ] " << kills << " kills of the game: " << lostGame << " losses, " << endDeaths - startDeaths
              << " deaths written; " << kills << " kills of the naive store: " << lostNaive << " losses\n";
}

}  // namespace
