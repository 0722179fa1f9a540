// The browser: only web addresses are opened, each by starting xdg-open directly with the address
// as its one argument; a machine without xdg-open logs it and goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/browser.hpp"
#include "platform/store/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchFolder;

// Checks the address filter by table, then runs the real browser against a PATH that holds either
// nothing or a small script posing as xdg-open. The script leaves files behind, and these show
// whether it ran and what it was given. PATH must be set before open() is called, and the scratch
// folder is declared before the PATH guard so that it outlives it. In the table the scheme must
// come first, in either case, with something after it and no space or line break anywhere.
TEST(Browser, OnlyHttpAndHttpsAddressesCount) {
    struct Row {
        const char* url;
        bool web;
    };
    for (const Row& r : {Row{"https://example.com/saucer/store", true}, Row{"http://example.com", true},
                         Row{"HTTPS://EXAMPLE.COM", true}, Row{"https://", false}, Row{"", false},
                         Row{"file:///etc/passwd", false}, Row{"javascript:alert(1)", false}, Row{"ftp://example.com", false},
                         Row{"https://example.com/a b", false}, Row{"https://example.com/\n--help", false},
                         Row{"--help https://example.com", false}}) {
        EXPECT_EQ(services::isWebAddress(r.url), r.web) << r.url;
    }
}

// Puts PATH to one folder for the life of the object.
class PathTo {
public:
    explicit PathTo(const std::string& dir) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("PATH")) m_old = old;
        setenv("PATH", dir.c_str(), 1);
    }
    ~PathTo() {
        if (m_old) setenv("PATH", m_old->c_str(), 1);
    }

private:
    std::optional<std::string> m_old;
};

// Polls every 10 ms for up to 500 rounds, about 5 seconds, and returns as soon as the file is
// there. The started script runs on its own, so its output can appear after open() has returned.
// The last check catches a file that came during the final sleep.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
}

TEST(Browser, AMissingXdgOpenIsLoggedAndTheGameGoesOn) {
    ScratchFolder empty;
    PathTo path(empty.path());
    LogCapture log;
    services::XdgBrowser browser;
    browser.open("https://example.com/saucer/store");
    EXPECT_FALSE(browser.lastOpenStarted());
    EXPECT_EQ(log.count("xdg-open"), 1u);
}

TEST(Browser, TheAddressReachesXdgOpenAsItsOneArgumentWithNoShellBetween) {
    ScratchFolder bin;
    const std::string record = bin / "arguments";
    const std::string planted = bin / "planted";
    // The script writes the argument count and the first argument to a .tmp file and then renames
    // it, so the waiting test cannot read a half-written record.
    testing_support::writeAll(bin / "xdg-open", "#!/bin/sh\n{ echo \"$#\"; printf '%s' \"$1\"; } > " + record + ".tmp\nmv " +
                                                    record + ".tmp " + record + "\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The scratch folder comes first so its xdg-open wins over an installed one; the system
    // folders are still needed for mv.
    PathTo path(bin.path() + ":/usr/bin:/bin");

    // A shell would run both substitutions and create the planted file. ${IFS} stands in for the
    // space, since an address with a real space would be refused before anything started.
    const std::string url = "https://example.com/x?a=1&b=$(touch${IFS}" + planted + ");c=`touch${IFS}" + planted + "`";
    services::XdgBrowser browser;
    browser.open(url);
    EXPECT_TRUE(browser.lastOpenStarted());
    ASSERT_TRUE(waitForFile(record)) << "xdg-open was not started";
    EXPECT_EQ(testing_support::readAll(record), "1\n" + url);
    EXPECT_FALSE(fs::exists(planted)) << "the address went through a shell";
}

TEST(Browser, AnythingButAWebAddressIsRefusedWithALogLine) {
    ScratchFolder bin;
    testing_support::writeAll(bin / "xdg-open", "#!/bin/sh\ntouch " + (bin / "started") + "\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    PathTo path(bin.path() + ":/usr/bin:/bin");
    LogCapture log;
    services::XdgBrowser browser;
    services::RecordingBrowser recording;
    for (const char* bad : {"file:///etc/passwd", "--version", "javascript:alert(1)", ""}) {
        browser.open(bad);
        recording.open(bad);
    }
    // Four bad addresses given to two browsers make eight refusals, one log line each.
    EXPECT_EQ(log.count("refused"), 8u);
    EXPECT_TRUE(recording.opened().empty());
    // A script started by mistake would need a moment to leave its mark; checking at once could
    // pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(bin / "started"));

    recording.open("https://example.com/saucer/patreon");
    EXPECT_EQ(recording.opened(), std::vector<std::string>{"https://example.com/saucer/patreon"});
}

}  // namespace
