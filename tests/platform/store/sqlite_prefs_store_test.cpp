// The SQLite store's promises beyond the shared rules: a write survives the game being killed right
// after it; a damaged or foreign file is set aside and a fresh store begins; a folder that cannot be
// written leaves a working store in memory that never claims the disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/store/scratch.hpp"
#include "platform/store/sqlite_prefs_store.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::readAll;
using testing_support::ScratchFolder;
using testing_support::writeAll;

std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path().string());
    }
    return found;
}

// Runs `child` in a forked process and returns how it ended (as waitpid reports it).
template <typename Child>
int inChild(Child child) {
    pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(SqlitePrefsStore, WritesSurviveAKillRightAfterTheyReturn) {
    ScratchFolder dir;
    {
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Distance", 11.0f);
        s->setFloat("Gem", 1.0f);
    }
    int status = inChild([&] {
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Gem", 4242.5f);
        s->setInt("IsChest", 1);
        s->setString("ProfitChest", "638412345678901234");
        kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";

    auto s = store::openPrefsStore(dir.path());
    EXPECT_EQ(s->getFloat("Gem"), 4242.5f);
    EXPECT_EQ(s->getInt("IsChest"), 1);
    EXPECT_EQ(s->getString("ProfitChest"), "638412345678901234");
    EXPECT_EQ(s->getFloat("Distance"), 11.0f) << "a value of the launch before was lost";
}

// A change (a purchase: its price and what it buys) reaches the disk whole or not at all: killed
// inside it, the next launch finds the values from before; killed right after its end, all of it.
TEST(SqlitePrefsStore, AChangeIsSavedWholeOrNotAtAll) {
    struct Row {
        const char* name;
        bool killInside;  // before the outermost end, or right after it
    };
    for (const Row& row : {Row{"killed inside the change", true}, Row{"killed after its end", false}}) {
        ScratchFolder dir;
        {
            auto s = store::openPrefsStore(dir.path());
            s->setFloat("Gem", 1000.0f);
        }
        int status = inChild([&] {
            auto s = store::openPrefsStore(dir.path());
            {
                store::Change purchase(*s);
                s->setFloat("Gem", 600.0f);
                {
                    store::Change inner(*s);  // a nested change saves with the outermost
                    s->setFloat("BezUpRegen", 1.0f);
                }
                // Reads see a write at once; nothing of an open change is on the disk yet.
                if (s->getFloat("BezUpRegen") != 1.0f || s->savesToDisk()) _exit(1);
                if (row.killInside) kill(getpid(), SIGKILL);
            }
            if (!s->savesToDisk()) _exit(2);
            kill(getpid(), SIGKILL);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << row.name << ": the child was not killed (exit " << WEXITSTATUS(status) << ")";
        auto s = store::openPrefsStore(dir.path());
        EXPECT_EQ(s->getFloat("Gem"), row.killInside ? 1000.0f : 600.0f) << row.name;
        EXPECT_EQ(s->hasKey("BezUpRegen"), !row.killInside) << row.name;
    }
}

TEST(SqlitePrefsStore, DeleteAllSurvivesAKillRightAfterIt) {
    ScratchFolder dir;
    {
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Gem", 50);
        s->setFloat("TrainingCount", 10);
    }
    int status = inChild([&] {
        auto s = store::openPrefsStore(dir.path());
        s->deleteAll();
        kill(getpid(), SIGKILL);  // erasing progress ends the game at once
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = store::openPrefsStore(dir.path());
    EXPECT_FALSE(s->hasKey("Gem"));
    EXPECT_FALSE(s->hasKey("TrainingCount"));
}

// Files that are not this game's preferences: each is moved aside whole and a fresh store begins.
struct Damage {
    const char* what;
    std::string (*bytes)(const std::string& goodFile);
};

std::string randomBytes(const std::string&) {
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}
std::string plainText(const std::string&) { return "Gem=100000\nLife=3\n"; }
std::string headerThenGarbage(const std::string& good) {
    std::string bytes = good.substr(0, 16);  // "SQLite format 3\0"
    bytes.resize(good.size(), '\x5a');
    return bytes;
}
std::string anotherApplication(const std::string& good) {
    std::string bytes = good;
    bytes[68] = 0, bytes[69] = 0, bytes[70] = 0, bytes[71] = 42;  // the header's application id
    return bytes;
}
std::string pageOverwritten(const std::string& good) {
    std::string bytes = good;
    for (std::size_t i = 4096 + 8; i < bytes.size(); ++i) bytes[i] = '\xff';  // page 2: the table
    return bytes;
}

TEST(SqlitePrefsStore, ADamagedOrForeignFileIsMovedAsideAndAFreshStoreBegins) {
    // A healthy file to damage: one page of header and schema, one of the table.
    ScratchFolder model;
    {
        auto s = store::openPrefsStore(model.path());
        s->setFloat("Gem", 5);
    }
    const std::string good = readAll(model / "prefs.sqlite");
    ASSERT_GE(good.size(), 8192u);

    for (Damage d : {Damage{"random bytes", randomBytes}, Damage{"a text file", plainText},
                     Damage{"a header followed by garbage", headerThenGarbage},
                     Damage{"another application's database", anotherApplication},
                     Damage{"a page overwritten", pageOverwritten}}) {
        SCOPED_TRACE(d.what);
        ScratchFolder dir;
        const std::string bad = d.bytes(good);
        writeAll(dir / "prefs.sqlite", bad);
        LogCapture log;

        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Gem", 12);
        EXPECT_EQ(s->getFloat("Gem"), 12.0f);
        EXPECT_TRUE(s->savesToDisk());
        ASSERT_EQ(log.lines().size(), 1u) << "one log line for the damaged file";
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];

        auto aside = filesStartingWith(dir.path(), "prefs.sqlite.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(aside[0]), bad) << "the damaged file must be kept as it was";
        EXPECT_NE(log.lines()[0].find(fs::path(aside[0]).filename().string()), std::string::npos);
        EXPECT_EQ(s->setAside(), fs::path(aside[0]).filename().string()) << "the launch names what it set aside";

        s.reset();
        auto again = store::openPrefsStore(dir.path());
        EXPECT_EQ(again->getFloat("Gem"), 12.0f) << "the fresh store did not keep its write";
        EXPECT_EQ(again->setAside(), "") << "a launch that set nothing aside names nothing";
        EXPECT_EQ(filesStartingWith(dir.path(), "prefs.sqlite.damaged-").size(), 1u);
    }
}

TEST(SqlitePrefsStore, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    ScratchFolder dir;
    writeAll(dir / "prefs.sqlite", "");
    LogCapture log;
    auto s = store::openPrefsStore(dir.path());
    s->setFloat("Gem", 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.damaged-").empty());
}

// As root a read-only folder can still be written, so these use places no one can write: a data
// folder below a regular file, and lock files that cannot be made.
TEST(SqlitePrefsStore, AFolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
    ScratchFolder dir;
    writeAll(dir / "plain-file", "x");
    LogCapture log;
    auto s = store::openPrefsStore(dir / "plain-file/saucer");
    s->setFloat("Gem", 30);
    s->setInt("IsChest", 1);
    s->deleteAll();
    s->setString("ProfitChest", "1");
    EXPECT_FALSE(s->hasKey("Gem"));
    EXPECT_EQ(s->getString("ProfitChest"), "1");
    EXPECT_FALSE(s->savesToDisk());
    EXPECT_EQ(log.lines().size(), 1u) << "the failure is logged once, not per write";
}

TEST(SqlitePrefsStore, AFileThatCanOnlyBeReadKeepsItsValuesAndNewOnesInMemory) {
    ScratchFolder dir;
    {
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Gem", 77);
    }
    fs::create_directory(dir / "prefs.sqlite-shm");  // the log's lock file cannot be opened for writing
    LogCapture log;
    auto s = store::openPrefsStore(dir.path());
    EXPECT_EQ(s->getFloat("Gem"), 77.0f) << "the saved value was not read";
    s->setFloat("Gem", 78);
    s->setFloat("Life", 2);
    EXPECT_EQ(s->getFloat("Gem"), 78.0f);
    EXPECT_FALSE(s->savesToDisk());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.damaged-").empty()) << "a readable file is not damaged";
}

TEST(SqlitePrefsStore, AReadOnlyFolderKeepsTheSavedValues) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root; the tests above cover it";
    ScratchFolder dir;
    {
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Gem", 77);
    }
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read);
    LogCapture log;
    {
        auto s = store::openPrefsStore(dir.path());
        EXPECT_EQ(s->getFloat("Gem"), 77.0f);
        s->setFloat("Gem", 78);
        EXPECT_EQ(s->getFloat("Gem"), 78.0f);
        EXPECT_FALSE(s->savesToDisk());
    }
    EXPECT_EQ(log.lines().size(), 1u);
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
}

// A full disk, made with a file-size limit (which binds root too) in a child process: the write
// that cannot be saved is not reported as saved, reads still see it, and it is saved with the next
// write once there is room again.
TEST(SqlitePrefsStore, AFullDiskKeepsValuesInMemoryAndSavesThemWhenRoomReturns) {
    ScratchFolder dir;
    int status = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
        LogCapture log;
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Distance", 1);
        if (!s->savesToDisk()) _exit(10);

        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        full.rlim_cur = 1;  // no file may grow
        setrlimit(RLIMIT_FSIZE, &full);
        s->setFloat("Gem", 500);
        s->setFloat("Life", 3);
        if (s->savesToDisk()) _exit(11);               // a failed write reported as done
        if (s->getFloat("Gem") != 500.0f) _exit(12);   // a read lost the value written
        if (log.lines().size() != 1) _exit(13);        // logged once, not per write

        setrlimit(RLIMIT_FSIZE, &limit);
        s->setFloat("MenuCounter", 4);
        if (!s->savesToDisk()) _exit(14);
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the store crashed on a full disk";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "check number " << WEXITSTATUS(status) << " failed in the child";

    auto s = store::openPrefsStore(dir.path());
    EXPECT_EQ(s->getFloat("Gem"), 500.0f) << "the value refused by the full disk was not saved later";
    EXPECT_EQ(s->getFloat("Life"), 3.0f);
    EXPECT_EQ(s->getFloat("MenuCounter"), 4.0f);
}

}  // namespace

// A link planted in the data folder in the place of the file or its log would have SQLite write
// wherever it points; the store opens none and runs from memory, saying so once.
TEST(SqlitePrefsStore, ALinkInThePlaceOfTheFileOrItsLogIsNeverWrittenThrough) {
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
        ScratchFolder dir;
        ScratchFolder outside;
        const std::string target = outside / "target";
        writeAll(target, "");
        fs::create_symlink(target, dir / name);
        LogCapture log;
        auto s = store::openPrefsStore(dir.path());
        s->setFloat("Gem", 7);
        EXPECT_EQ(s->getFloat("Gem"), 7.0f) << name;
        EXPECT_FALSE(s->savesToDisk()) << name;
        EXPECT_EQ(log.count("is a symbolic link"), 1u) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(fs::file_size(target), 0u) << name << ": written through the link";
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1) << name;
    }
}
