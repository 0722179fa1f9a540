// Where the data folder is, and how a damaged file is set aside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/data_folder.hpp"
#include "platform/store/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

// Sets an environment variable for the life of the object, then puts the old value back.
class EnvVar {
public:
    // The old value is copied before the variable is changed, because setenv and unsetenv may
    // invalidate the pointer from getenv. No value unsets the variable, while an empty string sets
    // it to empty; the table below needs both.
    EnvVar(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        // An empty `m_old` means the variable did not exist before, so it is removed again and not
        // left behind as an empty string.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept and the destructor uses it, so the name must outlive the object.
    // The callers pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolder, TheFlagThenXdgDataHomeThenTheHomeFolder) {
    ScratchFolder scratch;
    const std::string home = scratch / "home";
    const std::string xdg = scratch / "xdg";
    struct Row {
        const char* rule;
        std::string flag;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // A folder given by the flag is used exactly as it is, while the other rules add "/saucer" or
    // "/.local/share/saucer" to their base.
    for (const Row& r : {Row{"the flag wins", scratch / "given", xdg, scratch / "given"},
                         Row{"then XDG_DATA_HOME", "", xdg, xdg + "/saucer"},
                         Row{"an empty XDG_DATA_HOME counts as unset", "", std::string(), home + "/.local/share/saucer"},
                         Row{"a relative XDG_DATA_HOME is ignored", "", std::string("relative/dir"), home + "/.local/share/saucer"},
                         Row{"unset: the home folder", "", std::nullopt, home + "/.local/share/saucer"}}) {
        SCOPED_TRACE(r.rule);
        // Both variables are restored at the end of each turn of the loop, so no row sees the
        // settings of the one before.
        EnvVar h("HOME", home);
        EnvVar x("XDG_DATA_HOME", r.xdgDataHome);
        std::error_code ec;
        // The last three rows expect the same folder. Without this removal the check that it was
        // created would pass on what an earlier row left.
        fs::remove_all(r.expected, ec);
        EXPECT_EQ(store::dataDirectory(r.flag), r.expected);
        EXPECT_TRUE(fs::is_directory(r.expected)) << "the folder was not created";
    }
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsLoggedNotFatal) {
    ScratchFolder scratch;
    // A regular file in the place of the parent folder makes the creation fail for root as well,
    // which a permission would not.
    testing_support::writeAll(scratch / "file", "x");
    testing_support::LogCapture log;
    // The path comes back unchanged even though nothing could be created there.
    EXPECT_EQ(store::dataDirectory(scratch / "file/saucer"), scratch / "file/saucer");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DataFolder, MovingAsideKeepsEveryCopyUnderItsOwnName) {
    ScratchFolder scratch;
    const std::string file = scratch / "prefs.sqlite";
    testing_support::writeAll(file, "first");
    const std::string a = store::moveAside(file);
    testing_support::writeAll(file, "second");
    const std::string b = store::moveAside(file);  // most likely within the same second

    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Were the two names equal, the second move would replace the first copy; the contents read
    // below show that both survive.
    EXPECT_NE(a, b);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::path(a).filename().string().starts_with("prefs.sqlite.damaged-"));
    EXPECT_EQ(testing_support::readAll(a), "first");
    EXPECT_EQ(testing_support::readAll(b), "second");
    // With no file to move, the result is an empty string instead of a path.
    EXPECT_EQ(store::moveAside(scratch / "absent"), "");
}

}  // namespace

TEST(DataFolder, OneCopyHoldsTheFolderUntilItsLockGoes) {
    using State = store::FolderLock::State;
    ScratchFolder scratch;
    {
        const store::FolderLock first(scratch.path());
        EXPECT_EQ(first.state(), State::Held);
        // Both locks are in one process, so they must conflict between two objects and not just
        // two processes. A POSIX fcntl record lock alone would be granted twice here.
        const store::FolderLock second(scratch.path());
        EXPECT_EQ(second.state(), State::InUse);
    }
    EXPECT_EQ(store::FolderLock(scratch.path()).state(), State::Held) << "a lock that went never blocks";
    EXPECT_TRUE(fs::exists(scratch / store::kLockFileName)) << "the file stays; only the lock on it counts";
}

TEST(DataFolder, ALinkInThePlaceOfTheLockIsNotFollowed) {
    ScratchFolder scratch;
    // The link's target does not exist, so an open that followed the link and created the file
    // would make "elsewhere".
    fs::create_symlink(scratch / "elsewhere", scratch / store::kLockFileName);
    testing_support::LogCapture log;
    EXPECT_EQ(store::FolderLock(scratch.path()).state(), store::FolderLock::State::Unavailable);
    EXPECT_FALSE(fs::exists(scratch / "elsewhere")) << "nothing was made at the link's target";
    EXPECT_EQ(log.lines().size(), 1u);
}
