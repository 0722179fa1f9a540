// The local analytics logger: events wait in memory until collection is enabled (which the
// start-up check's continuation does, on a thread of its own), then go to the file in order.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/local_analytics.hpp"
#include "platform/store/scratch.hpp"

namespace {

using services::LocalAnalytics;
using testing_support::ScratchFolder;

std::vector<nlohmann::json> linesOf(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(testing_support::readAll(path));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> namesIn(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& j : linesOf(path)) names.push_back(j.at("name").get<std::string>());
    return names;
}

TEST(LocalAnalytics, EventsBeforeEnablingAreWrittenOnceItIsInTheirOrder) {
    ScratchFolder dir;
    const std::string file = dir / "analytics.jsonl";
    LocalAnalytics a(file);
    a.logEvent("FirstLoad");
    a.logEvent("InGameTime0to15");
    EXPECT_TRUE(namesIn(file).empty()) << "written before collection was enabled";
    EXPECT_EQ(a.waitingEvents(), 2u);

    std::atomic<bool> ranOnMainThread{true};
    const auto mainThread = std::this_thread::get_id();
    a.checkAndFixDependencies([&] {
        ranOnMainThread = std::this_thread::get_id() == mainThread;
        a.setCollectionEnabled(true);
    });
    a.waitForChecks();
    EXPECT_FALSE(ranOnMainThread) << "the check should complete on a thread of its own";
    EXPECT_TRUE(a.collectionEnabled());
    EXPECT_EQ(a.waitingEvents(), 0u);
    a.logEvent("TutorialEnd");

    EXPECT_EQ(namesIn(file), (std::vector<std::string>{"FirstLoad", "InGameTime0to15", "TutorialEnd"}));
    for (const auto& j : linesOf(file)) {
        ASSERT_TRUE(j.at("time").is_string());
        const std::string time = j.at("time");
        EXPECT_EQ(time.size(), 24u) << time;  // 2024-05-01T12:03:07.125Z
        EXPECT_EQ(time.back(), 'Z');
        EXPECT_EQ(j.size(), 2u) << "an event carries no parameters";
    }
}

TEST(LocalAnalytics, NothingIsWrittenWhileCollectionStaysOff) {
    ScratchFolder dir;
    {
        LocalAnalytics a(dir / "analytics.jsonl");
        a.checkAndFixDependencies([] {});  // a continuation that does not enable
        a.waitForChecks();
        a.logEvent("FirstLoad");
        EXPECT_EQ(a.loggedEvents(), std::vector<std::string>{"FirstLoad"});
    }
    EXPECT_TRUE(namesIn(dir / "analytics.jsonl").empty());
}

TEST(LocalAnalytics, TheFileGrowsAcrossLaunches) {
    ScratchFolder dir;
    for (int launch = 0; launch < 2; ++launch) {
        LocalAnalytics a(dir / "analytics.jsonl");
        a.setCollectionEnabled(true);
        a.logEvent("FirstLoad");
    }
    EXPECT_EQ(namesIn(dir / "analytics.jsonl").size(), 2u);
}

TEST(LocalAnalytics, ALinkInThePlaceOfTheFileIsNotWrittenThrough) {
    ScratchFolder dir;
    ScratchFolder outside;
    testing_support::writeAll(outside / "target", "");
    std::filesystem::create_symlink(outside / "target", dir / "analytics.jsonl");
    testing_support::LogCapture log;
    {
        LocalAnalytics a(dir / "analytics.jsonl");
        a.setCollectionEnabled(true);
        a.logEvent("FirstLoad");
        a.logEvent("FirstLoad");
        EXPECT_EQ(a.loggedEvents().size(), 2u) << "the events still count in memory";
    }
    EXPECT_TRUE(testing_support::readAll(outside / "target").empty());
    EXPECT_EQ(log.count("is a symbolic link"), 1u) << "said once, not per event";
}

TEST(LocalAnalytics, NamesThatAreNotEventNamesAreRefused) {
    LocalAnalytics a("");
    testing_support::LogCapture log;
    for (const char* bad : {"", "9lives", "has space", "dash-ed", "a\"b", "ThisNameIsFarTooLongToBeAnEventNameAtAll_"}) a.logEvent(bad);
    a.logEvent("InGameTime500plus");
    EXPECT_EQ(a.loggedEvents(), std::vector<std::string>{"InGameTime500plus"});
    EXPECT_EQ(log.count("refused"), 6u);
}

TEST(LocalAnalytics, EventsLoggedWhileTheContinuationRunsAreAllKept) {
    ScratchFolder dir;
    LocalAnalytics a(dir / "analytics.jsonl");
    a.checkAndFixDependencies([&] { a.setCollectionEnabled(true); });
    for (int i = 0; i < 200; ++i) a.logEvent("InGameTime15to50");
    a.waitForChecks();
    EXPECT_EQ(namesIn(dir / "analytics.jsonl").size(), 200u) << "an event was lost or written twice";
}

// The process's address space, in KiB, as the kernel reports it.
long addressSpaceKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// How many threads the process has now.
long threadCount() {
    long n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(LocalAnalytics, AFinishedCheckGivesBackItsThread) {
    // Every scene start runs a check; a thread kept until the game ends would keep its stack too.
    pthread_attr_t attr;
    std::size_t stack = 0;
    ASSERT_EQ(pthread_getattr_default_np(&attr), 0);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);

    LocalAnalytics a("");
    const long threadsBefore = threadCount();
    // A few checks first: the C library keeps a freed stack and a thread's malloc arena for reuse,
    // and a busy machine can make a second arena (64 MiB) while one thread is still ending.
    for (int i = 0; i < 4; ++i) {
        a.checkAndFixDependencies([] {});
        a.waitForChecks();
    }
    const long before = addressSpaceKiB();
    ASSERT_GT(before, 0);
    constexpr int kChecks = 60;
    for (int i = 0; i < kChecks; ++i) {
        a.checkAndFixDependencies([&a] { a.setCollectionEnabled(true); });
        a.waitForChecks();
    }
    // A finished check's thread may still be on its way out: give it a moment, not the game's end.
    long threads = threadCount();
    for (int i = 0; i < 200 && threads > threadsBefore; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        threads = threadCount();
    }
    EXPECT_LE(threads, threadsBefore) << threads - threadsBefore << " check threads outlived their checks";

    // Kept threads would hold a stack each (60 of them); the allowance covers a thread still
    // ending while the next starts, and an extra malloc arena or two made under contention.
    const long grown = addressSpaceKiB() - before;
    const long stacksKiB = static_cast<long>(stack / 1024);
    EXPECT_LT(grown, kChecks / 3 * stacksKiB) << "the address space grew by " << grown << " KiB over " << kChecks
                                               << " checks; one thread's stack is " << stacksKiB << " KiB";
}

}  // namespace
