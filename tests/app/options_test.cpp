// The command line: what a flag takes, and that everything else is a usage error (exit 2) rather
// than a value quietly bent into range.
#include "app/options.hpp"
#include "app/script_player.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses the arguments after the program's name; the exit code, or -1 when the game would start.
// `said` gets the first line written to the terminal's error stream.
int parse(std::vector<std::string> args, app::Options& out, std::string* said = nullptr) {
    // The program's name goes in before any pointer is taken: inserting moves the strings, and
    // pointers taken earlier would be left dangling. The pointers in argv stay good only while
    // args lives, which is until this function returns.
    args.insert(args.begin(), "saucer");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // Both streams are captured, so nothing the parser prints mixes with the test's own output.
    // The standard output is dropped; a test that needs it goes through printedBy.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto code = app::parseOptions(static_cast<int>(argv.size()), argv.data(), out);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // With no newline, find gives npos and substr keeps the whole text, so a silent parse leaves
    // `said` empty.
    if (said) *said = err.substr(0, err.find('\n'));
    return code.value_or(-1);
}

TEST(Options, BadValuesAreUsageErrors) {
    struct Row {
        std::vector<std::string> args;
        int code;
    };
    // 18446744073709551616 is 2^64, one past the largest unsigned 64-bit number, so it is refused,
    // while the last row's 18446744073709551615 still fits and gives -1.
    for (const Row& r : {Row{{"--seed", "18446744073709551616"}, 2}, Row{{"--seed", "-1"}, 2}, Row{{"--seed=-1"}, 2},
                         Row{{"--seed", "+5"}, 2}, Row{{"--seed", "12x"}, 2}, Row{{"--seed", ""}, 2},
                         Row{{"--data-dir", ""}, 2}, Row{{"--data-dir="}, 2}, Row{{"--frames", "-3"}, 2},
                         Row{{"--scene", "4"}, 2}, Row{{"--screenshot", "a.bmp"}, 2}, Row{{"--no-such-flag"}, 2},
                         Row{{"--version"}, 0}, Row{{"--help"}, 0}, Row{{"--seed", "18446744073709551615"}, -1}}) {
        app::Options o;
        // Some rows hold a single argument, so the second is printed only when it is there.
        EXPECT_EQ(parse(r.args, o), r.code) << r.args.front() << " " << (r.args.size() > 1 ? r.args[1] : "");
    }
}

TEST(Options, ANumberFlagTakesAWholeNumberInItsRangeAndSaysSoInOneLine) {
    const std::string frames = "saucer: --frames: the number of frames is a whole number from 0 to 9223372036854775807";
    const std::string runs = "saucer: --runs: the number of runs is a whole number from 1 to 2147483647";
    const std::string reaction = "saucer: --reaction: the reaction delay in milliseconds is a whole number from 0 to 1000";
    const std::string scene = "saucer: --scene: the scene is a whole number from 0 to 3";
    struct Row {
        std::vector<std::string> args;
        std::string said;  // empty: taken
    };
    // Limits are tried from both sides where it matters: a reaction of 1000 is taken and 1001
    // refused, scene 3 is taken and 4 refused.
    const Row rows[] = {
        {{"--frames", "-5"}, frames},   {{"--frames", ""}, frames},       {{"--frames", "1.5"}, frames},
        {{"--frames", "1e3"}, frames},  {{"--frames", "0x10"}, frames},   {{"--frames", "+5"}, frames},
        {{"--frames", "99999999999999999999"}, frames},                   {{"--frames", "9223372036854775807"}, ""},
        {{"--frames", "0"}, ""},
        {{"--autopilot", "--runs", "0"}, runs},     {{"--autopilot", "--runs", "-3"}, runs},
        {{"--autopilot", "--runs", "2.5"}, runs},   {{"--autopilot", "--runs", "99999999999"}, runs},
        {{"--autopilot", "--runs", "1"}, ""},
        {{"--autopilot", "--reaction", "1.5"}, reaction}, {{"--autopilot", "--reaction", "1001"}, reaction},
        {{"--autopilot", "--reaction", "1000"}, ""},
        {{"--scene", "1.5"}, scene},    {{"--scene", "4"}, scene},        {{"--scene", "3"}, ""},
    };
    for (const Row& r : rows) {
        // Fresh options for each row, so a value taken in one cannot carry over into the next.
        app::Options o;
        std::string said;
        const int code = parse(r.args, o, &said);
        std::string args;
        for (const std::string& a : r.args) args += " " + a;
        // The one field `said` decides both checks: empty expects -1 and a silent error stream,
        // anything else expects exit 2 and exactly that first line.
        EXPECT_EQ(code, r.said.empty() ? -1 : 2) << args;
        EXPECT_EQ(said, r.said) << args;
    }
}

TEST(Options, TheSeedIsTakenWholeAndOnlyWhenGiven) {
    app::Options o;
    ASSERT_EQ(parse({"--seed", "18446744073709551615"}, o), -1);
    EXPECT_TRUE(o.seedGiven);
    // The largest seed shows a detour through a signed or floating type: a double would round it
    // to 2^64.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    app::Options none;
    ASSERT_EQ(parse({"--headless"}, none), -1);
    EXPECT_FALSE(none.seedGiven);
}

// What a flag that answers and ends (--version, --help) prints; it must end with exit code 0.
std::string printedBy(std::string flag) {
    // argv takes pointers to writable characters, so the name is an array and the flag a copy of
    // its own, not literals.
    char name[] = "saucer";
    char* argv[] = {name, flag.data()};
    app::Options o;
    testing::internal::CaptureStdout();
    const auto code = app::parseOptions(2, argv, o);
    const std::string out = testing::internal::GetCapturedStdout();
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(code, 0) << flag;
    return out;
}

TEST(Options, VersionPrintsTheProgramAndItsVersion) {
    const std::string out = printedBy("--version");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the name.
    EXPECT_EQ(out.rfind("saucer ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
}

TEST(Options, HelpNamesEveryCommandAScriptTakes) {
    const std::string out = printedBy("--help");
    const std::size_t open = out.find("(wait");
    ASSERT_NE(open, std::string::npos) << out;
    // The slice runs from "(wait" up to the closing bracket, so a command's name elsewhere in the
    // help does not count as listed.
    const std::string listed = out.substr(open, out.find(')', open) - open);
    // One valid line for each command, kept by hand: a new command is checked against the help
    // only once it has a line here.
    const std::string lines[] = {"wait 1", "press StartGame", "hold thrust", "release thrust", "key escape",
                                 "screenshot a.png", "mark live", "quit"};
    for (const std::string& line : lines) {
        // The parser must accept the sample first, which proves that the word looked for below is
        // a real command.
        ASSERT_TRUE(std::holds_alternative<app::Script>(app::parseScript(line + "\n", "s.txt"))) << line;
        // "press StartGame" gives "press"; "quit" has no space, so it is kept whole.
        const std::string word = line.substr(0, line.find(' '));
        EXPECT_NE(listed.find(word), std::string::npos) << "--help leaves out " << word << ": " << listed;
    }
}

}  // namespace
