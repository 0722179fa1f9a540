// Scripts: every bad line is named by file and line before the game starts, and a good script
// runs its lines on the frames its waits say.
#include "app/script_player.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <variant>

#include <unistd.h>

namespace {

using app::ScriptCommand;
using app::ScriptError;
using Op = ScriptCommand::Op;

TEST(ScriptParsing, ReadsEveryCommandAndSkipsBlanksAndComments) {
    const auto parsed = app::parseScript(
        "# a run that starts and flies\n"
        "\n"
        "wait 1.5\n"
        "  press   Main Camera Button  \n"
        "hold thrust   # up we go\n"
        "release thrust\r\n"
        "key escape\n"
        "screenshot /tmp/shots/run#1.PNG\n"
        "mark busy\n"
        "wait-shown 90   Super Aura \n"
        "wait-hidden 0.5 Aura\n"
        "quit",
        "run.txt");
    ASSERT_TRUE(std::holds_alternative<app::Script>(parsed)) << std::get<ScriptError>(parsed).message();
    const auto& c = std::get<app::Script>(parsed).commands;
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].op, Op::Press);
    EXPECT_EQ(c[1].name, "Main Camera Button") << "a name may hold spaces";
    EXPECT_EQ(c[2].op, Op::Hold);
    EXPECT_EQ(c[3].op, Op::Release);
    EXPECT_EQ(c[4].op, Op::Key);
    EXPECT_EQ(c[4].key, sdl::Key::Escape);
    EXPECT_EQ(c[5].op, Op::Screenshot);
    EXPECT_EQ(c[5].name, "/tmp/shots/run#1.PNG") << "a '#' inside a word is not a comment";
    EXPECT_EQ(c[6].op, Op::Mark);
    EXPECT_EQ(c[6].name, "busy");
    EXPECT_EQ(c[7].op, Op::WaitShown);
    EXPECT_DOUBLE_EQ(c[7].seconds, 90);
    EXPECT_EQ(c[7].name, "Super Aura") << "a name may hold spaces";
    EXPECT_EQ(c[8].op, Op::WaitHidden);
    EXPECT_DOUBLE_EQ(c[8].seconds, 0.5);
    EXPECT_EQ(c[8].name, "Aura");
    EXPECT_EQ(c[9].op, Op::Quit);
    EXPECT_EQ(c[9].line, 12);
}

TEST(ScriptParsing, ABadLineIsNamedWithItsNumber) {
    struct Row {
        const char* line;
        const char* reason;  // a part of the message
    };
    for (Row r : {Row{"wiat 2", "unknown command \"wiat\""},
                  Row{"wait", "wait needs a number"},
                  Row{"wait soon", "wait needs a number"},
                  Row{"wait 2s", "wait needs a number"},
                  Row{"wait -1", "wait needs a number"},
                  Row{"wait nan", "wait needs a number"},
                  Row{"press", "press needs the name"},
                  Row{"hold pause", "thrust only"},
                  Row{"release", "thrust only"},
                  Row{"key enter", "unknown key \"enter\""},
                  Row{"screenshot shot.bmp", "ending in .png"},
                  Row{"screenshot", "ending in .png"},
                  Row{"quit now", "quit takes nothing"},
                  Row{"mark", "mark needs one word"},
                  Row{"mark the busy part", "mark needs one word"},
                  Row{"wait-shown SuperEffectObj", "wait-shown needs the most seconds"},
                  Row{"wait-shown 90", "wait-shown needs the most seconds"},
                  Row{"wait-hidden -1 Aura", "wait-hidden needs the most seconds"},
                  Row{"wait-hidden 5s Aura", "wait-hidden needs the most seconds"},
                  Row{"Wait 1", "unknown command"}}) {
        const std::string source = std::string("# first\nwait 1\n\n") + r.line + "\nquit\n";
        const auto parsed = app::parseScript(source, "bad.txt");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << r.line;
        const ScriptError& e = std::get<ScriptError>(parsed);
        EXPECT_EQ(e.line, 4) << r.line;
        EXPECT_EQ(e.text, r.line);
        const std::string m = e.message();
        EXPECT_EQ(m.rfind("bad.txt:4: ", 0), 0u) << m;
        EXPECT_NE(m.find(r.reason), std::string::npos) << m;
        EXPECT_NE(m.find(r.line), std::string::npos) << "the line itself is shown: " << m;
    }
}

TEST(ScriptParsing, AnUnreadableFileIsAnError) {
    const auto loaded = app::loadScript("/nonexistent/script.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(loaded));
    EXPECT_NE(std::get<ScriptError>(loaded).message().find("/nonexistent/script.txt"), std::string::npos);
}

TEST(ScriptParsing, OnlyARegularFileOfBoundedSizeIsRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("saucer-script-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto writeFile = [&](const char* name, std::size_t bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out << std::string(bytes - 5, ' ') << "quit\n";
        return (dir / name).string();
    };
    struct Row {
        std::string path;
        const char* reason;  // empty: the script loads
    };
    for (const Row& r : {Row{dir.string(), "must be a regular file"},
                         Row{"/dev/zero", "must be a regular file"},
                         Row{writeFile("big.txt", app::kMaxScriptBytes + 1), "larger than 1024 KiB"},
                         Row{writeFile("edge.txt", app::kMaxScriptBytes), ""}}) {
        const auto loaded = app::loadScript(r.path);
        if (*r.reason == '\0') {
            EXPECT_TRUE(std::holds_alternative<app::Script>(loaded)) << r.path;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ScriptError>(loaded)) << r.path;
        EXPECT_NE(std::get<ScriptError>(loaded).message().find(r.reason), std::string::npos)
            << std::get<ScriptError>(loaded).message();
    }
    fs::remove_all(dir);
}

TEST(ScriptParsing, AMessageQuotesOnlyTheStartOfALongLine) {
    // A byte that is no character is shown as four, so a line of them is cut by what is shown.
    const struct {
        const char* what;
        std::string line;
    } rows[] = {
        {"letters", std::string(100000, 'x')},
        {"bytes that are no character", std::string(100000, '\xff')},
        {"control bytes after a command", "key " + std::string(100000, '\x01')},
    };
    for (const auto& r : rows) {
        const auto parsed = app::parseScript("wait 1\n" + r.line + "\n", "long.txt");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << r.what;
        const std::string m = std::get<ScriptError>(parsed).message();
        EXPECT_LT(m.size(), 600u) << r.what << ": " << m.substr(0, 600);
        EXPECT_NE(m.find("long.txt:2: "), std::string::npos) << r.what << ": " << m.substr(0, 300);
        EXPECT_NE(m.find("(" + std::to_string(r.line.size()) + " characters)"), std::string::npos)
            << r.what << ": says how long the line was";
    }
}

// What a message quotes of a line reaches the terminal: a byte it would take as a control (an
// escape that clears the screen, a NUL) or one that is no character shows as \xNN, so the line
// reads as it is and "quit\0" is not named the unknown command "quit". Letters of other
// alphabets stay as they are.
bool plain(const std::string& m) {
    for (char c : m)
        if ((c >= 0 && c < 0x20 && c != '\n') || c == 0x7f) return false;
    return true;
}

TEST(ScriptParsing, AMessageShowsTheBytesTheTerminalWouldTakeAsControls) {
    struct Row {
        std::string line;
        std::string shown;  // in the message
    };
    const Row rows[] = {
        {std::string("quit\0", 5), "unknown command \"quit\\x00\""},
        {"wait\x1b[2J 1", "unknown command \"wait\\x1b[2J\""},
        {"\x01\x02", "unknown command \"\\x01\\x02\""},
        {"key \x7f", "unknown key \"\\x7f\""},
        {"hold \xff\xfe", "    hold \\xff\\xfe"},
        {"press", "press needs the name of a control"},
        {"frobnicate \xd0\x96", "    frobnicate \xd0\x96"},  // a Cyrillic letter, whole
    };
    for (const Row& r : rows) {
        const auto parsed = app::parseScript(r.line + "\n", "s.txt");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << r.shown;
        const std::string m = std::get<ScriptError>(parsed).message();
        EXPECT_NE(m.find(r.shown), std::string::npos) << m;
        EXPECT_TRUE(plain(m)) << m;
    }
    // A press of a name the scene does not hold, named the same way when the script stops.
    auto parsed = app::parseScript("press Gh\x1bost\n", "s.txt");
    ASSERT_TRUE(std::holds_alternative<app::Script>(parsed));
    app::ScriptPlayer player(std::get<app::Script>(std::move(parsed)));
    struct Refuses : app::ScriptHost {
        bool press(const std::string&, std::string& why) override {
            why = "not there";
            return false;
        }
        void hold(const std::string&) override {}
        void release(const std::string&) override {}
        void key(sdl::Key) override {}
        void screenshot(const std::string&) override {}
        void mark(const std::string&) override {}
        bool shown(const std::string&) override { return false; }
        void quit() override {}
        void reseed(std::uint64_t) override {}
    } host;
    player.update(0, host);
    ASSERT_TRUE(player.failed());
    EXPECT_EQ(player.failure(), "s.txt:1: press Gh\\x1bost: not there");
}

TEST(ScriptParsing, AScriptSavedWithAByteOrderMarkReads) {
    const auto parsed = app::parseScript("\xef\xbb\xbfwait 1\nquit\n", "bom.txt");
    ASSERT_TRUE(std::holds_alternative<app::Script>(parsed)) << std::get<ScriptError>(parsed).message();
    EXPECT_EQ(std::get<app::Script>(parsed).commands.front().op, Op::Wait);
}

// Writes down what the script does and when.
struct Recorder : app::ScriptHost {
    std::vector<std::string> calls;
    int frame = 0;
    bool refuse = false;
    std::map<std::string, std::pair<int, int>> showing;  // an object's name: the frames it is shown, [first, end)
    bool press(const std::string& name, std::string& why) override {
        calls.push_back(std::to_string(frame) + " press " + name);
        if (refuse) why = "it is hidden";
        return !refuse;
    }
    void hold(const std::string& a) override { calls.push_back(std::to_string(frame) + " hold " + a); }
    void release(const std::string& a) override { calls.push_back(std::to_string(frame) + " release " + a); }
    void key(sdl::Key k) override { calls.push_back(std::to_string(frame) + " key " + std::string(sdl::keyName(k))); }
    void screenshot(const std::string& p) override { calls.push_back(std::to_string(frame) + " shot " + p); }
    void mark(const std::string& n) override { calls.push_back(std::to_string(frame) + " mark " + n); }
    bool shown(const std::string& n) override {
        const auto it = showing.find(n);
        return it != showing.end() && frame >= it->second.first && frame < it->second.second;
    }
    void quit() override { calls.push_back(std::to_string(frame) + " quit"); }
    void reseed(std::uint64_t s) override { calls.push_back(std::to_string(frame) + " reseed " + std::to_string(s)); }
};

app::ScriptPlayer playerOf(const char* source) {
    auto parsed = app::parseScript(source, "s.txt");
    EXPECT_TRUE(std::holds_alternative<app::Script>(parsed));
    return app::ScriptPlayer(std::get<app::Script>(std::move(parsed)));
}

// Drives the player as the headless loop does: before each frame, with the time of the frames so far.
void run(app::ScriptPlayer& p, Recorder& r, int frames) {
    for (r.frame = 0; r.frame < frames && !p.failed(); ++r.frame) p.update(r.frame * (1.0f / 60.0f), r);
}

TEST(ScriptPlaying, EachLineRunsOnTheFrameItIsDue) {
    struct Case {
        const char* rule;
        const char* script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // One second is 60 frames of 1/60 s; lines after a wait run in the same frame it ends.
        {"waits count frames of game time",
         "press StartGame\nwait 1\nhold thrust\nwait 0.5\nrelease thrust\nkey space\nwait 0\nscreenshot a.png\nquit\npress Never",
         {"0 press StartGame", "60 hold thrust", "90 release thrust", "90 key space", "90 shot a.png", "91 quit"}},
        // A pause panel on screen at the screenshot line must still be there in the shot: the
        // press that closes it waits for the frame the shot is taken of.
        {"a screenshot is of the frame before the lines after it",
         "key escape\nscreenshot paused.png\npress ResumeButton\nscreenshot a.png\nscreenshot b.png\nquit\n",
         {"0 key escape", "0 shot paused.png", "1 press ResumeButton", "1 shot a.png", "2 shot b.png", "3 quit"}},
    };
    for (const Case& c : cases) {
        auto p = playerOf(c.script);
        Recorder r;
        run(p, r, 200);
        EXPECT_EQ(r.calls, c.calls) << c.rule;
        EXPECT_TRUE(p.finished()) << c.rule;
        EXPECT_FALSE(p.failed()) << c.rule;
    }
}

TEST(ScriptPlaying, APressWithNothingToClickStopsTheScriptNamingTheLine) {
    auto p = playerOf("wait 0.1\npress Ghost\nhold thrust\n");
    Recorder r;
    r.refuse = true;
    run(p, r, 60);
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.failure(), "s.txt:2: press Ghost: it is hidden");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"6 press Ghost"})) << "nothing after it runs";
}

TEST(ScriptPlaying, AWaitForAnObjectEndsOnTheFrameItIsShownOrHiddenOrStopsTheScriptWhenTheTimeIsUp) {
    struct Case {
        const char* rule;
        const char* script;
        std::pair<int, int> auraShown;  // frames, [first, end)
        std::vector<std::string> calls;
        const char* failure;  // empty: the script finishes
    };
    const Case cases[] = {
        {"the part between the object showing and going is marked to the frame",
         "wait-shown 5 Aura\nmark super\nwait-hidden 5 Aura\nmark after\nquit", {100, 160},
         {"100 mark super", "160 mark after", "160 quit"}, ""},
        {"what is shown already lets the next line run at once",
         "wait-shown 0 Aura\nmark super\nwait-hidden 0 Missing\nquit", {0, 10}, {"0 mark super", "0 quit"}, ""},
        // Reached at 3 s, so it gives up at 4 s: the aura at 3.8 s is in time.
        {"the time allowed counts from the frame the line is reached",
         "wait 3\nwait-shown 1 Aura\nmark super\nquit", {230, 300}, {"230 mark super", "230 quit"}, ""},
        {"an object that never comes stops the script, naming the line",
         "wait 1\nwait-shown 2 Aura\nmark never\n", {0, 0}, {},
         "s.txt:2: wait-shown 2 Aura: still not shown when the time was up"},
        {"an object that never goes stops the script too",
         "wait-shown 1 Aura\nmark super\nwait-hidden 0.5 Aura\nmark never\n", {20, 1000}, {"20 mark super"},
         "s.txt:3: wait-hidden 0.5 Aura: still shown when the time was up"},
    };
    for (const Case& c : cases) {
        auto p = playerOf(c.script);
        Recorder r;
        r.showing["Aura"] = c.auraShown;
        run(p, r, 400);
        EXPECT_EQ(r.calls, c.calls) << c.rule;
        EXPECT_EQ(p.failure(), c.failure) << c.rule;
        if (*c.failure == '\0') {
            EXPECT_TRUE(p.finished()) << c.rule;
        }
    }
}

TEST(ScriptPlaying, ALateFrameRunsWhatIsDueAndWaitsStartFromWhenTheyRun) {
    // In a window a frame may come late: the next wait counts from the frame it began on.
    auto p = playerOf("wait 1\npress A\nwait 1\npress B\n");
    Recorder r;
    p.update(0, r);
    p.update(0.5, r);
    EXPECT_TRUE(r.calls.empty());
    p.update(1.3, r);  // a stall: the first wait is long over
    ASSERT_EQ(r.calls.size(), 1u);
    p.update(2.2, r);
    EXPECT_EQ(r.calls.size(), 1u) << "B waits a second from when A ran, at 1.3";
    p.update(2.3, r);
    EXPECT_EQ(r.calls.size(), 2u);
    EXPECT_TRUE(p.finished());
}

}  // namespace
