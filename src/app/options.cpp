/*
 * Turns the command line into an Options. Flags are bound to fields of the caller's struct, so the
 * library fills them in while it parses; the seed alone goes through a local string and is
 * converted afterwards. The checks see a value as raw text and answer with an empty string to
 * accept it, or with the message to print. Help, version and errors leave the parse as exceptions,
 * which become exit codes; no code means the game may start.
 */
#include "app/options.hpp"

#include <charconv>
#include <functional>
#include <limits>
#include <iostream>

#include <CLI/CLI.hpp>

namespace app {

namespace {

// A whole number from 0 to 2^64 - 1, written in plain digits: no sign, no wrap-around, no clamping.
std::string seedProblem(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12x" leaves r.ptr short of the
    // end and is refused here. A number that is only too big is read to its end and falls through
    // to the next test.
    if (text.empty() || text.front() == '-' || text.front() == '+' || r.ec == std::errc::invalid_argument || r.ptr != end)
        return "the seed is a whole number from 0 to 18446744073709551615";
    if (r.ec == std::errc::result_out_of_range) return "the seed is at most 18446744073709551615";
    return {};
}

// A whole number from `lo` to `hi` in plain digits; anything else (a fraction, a sign, hex, a
// number past the range) is refused with one line that says what the flag takes.
std::function<std::string(const std::string&)> wholeNumber(long long lo, long long hi, const std::string& what) {
    const std::string message = what + " is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    // Captures copies, since the check runs inside cli.parse, long after this call has returned.
    return [lo, hi, message](const std::string& text) {
        long long value = 0;
        const char* end = text.data() + text.size();
        const auto r = std::from_chars(text.data(), end, value);
        // "1.5" stops at the dot and "0x10" at the x, so r.ptr misses the end; a number too big
        // for long long sets r.ec.
        const bool ok = !text.empty() && text.front() != '+' && r.ec == std::errc() && r.ptr == end && value >= lo && value <= hi;
        return ok ? std::string() : message;
    };
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Saucer: keep the saucer flying through space.", "saucer"};
    cli.add_flag("--headless", out.headless, "Run without a window or sound, at a fixed 1/60 s per frame, as fast as it can");
    cli.add_option("--frames", out.frames, "Stop after N frames")
        ->check(wholeNumber(0, std::numeric_limits<long long>::max(), "the number of frames"), "N");
    std::string seedText;
    auto* seed = cli.add_option("--seed", seedText, "Seed of the random source, for repeatable runs (0 to 2^64 - 1)")
                     ->check(seedProblem, "SEED");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saved progress and the local services' files")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("the data folder's name is empty") : std::string(); });
    cli.add_option("--scene", out.scene, "Open this scene first: 0 logo, 1 menu, 2 run, 3 physics demo")
        ->check(wholeNumber(0, 3, "the scene"), "N");
    cli.add_option("--script", out.script, "Play a script of input lines (wait, press, hold, release, key, screenshot, mark, wait-shown, wait-hidden, quit)");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file when the game stops")
        ->check([](const std::string& path) {
            // More than four characters, so a bare ".png" is refused and "a.png" passes.
            const bool png = path.size() > 4 && (path.ends_with(".png") || path.ends_with(".PNG"));
            return png ? std::string() : std::string("the screenshot is a PNG file: its name ends in .png");
        });
    auto* full = cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 switches)");
    cli.add_flag("--windowed", out.windowed, "Start in a window of 1280x720 (the default)")->excludes(full);
    cli.add_flag("--stats", out.stats,
                 "When the game ends, print the time from launch to the first frame and the frame times by scene");
    // The leading "!" makes the flag store false, so giving --no-vsync clears out.vsync.
    cli.add_flag("!--no-vsync", out.vsync, "Draw without waiting for the display (for measuring; it may tear)");
    cli.set_version_flag("--version", std::string("saucer ") + SAUCER_VERSION, "Print the version and end");
    auto* pilot = cli.add_flag("--autopilot", out.autopilot, "Let the autopilot play: menus, runs, continues, restarts");
    cli.add_option("--reaction", out.reactionMs, "The autopilot's reaction delay in milliseconds (default 150)")
        ->check(wholeNumber(0, 1000, "the reaction delay in milliseconds"), "MS")
        ->needs(pilot);
    // The upper bound is that of int, the type of out.runs, so an accepted number fits the field.
    cli.add_option("--runs", out.runs, "The autopilot plays N runs, prints a line for each and a summary, then stops")
        ->check(wholeNumber(1, std::numeric_limits<int>::max(), "the number of runs"), "N")
        ->needs(pilot);
    // Help and version exceptions derive from ParseError, so they are caught before it; otherwise
    // --help would end with 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "saucer: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // Counts uses of the flag instead of testing for zero, so that --seed 0 is a seed like any
    // other.
    out.seedGiven = seed->count() > 0;
    // The result needs no test: seedProblem has already accepted this text.
    if (out.seedGiven) std::from_chars(seedText.data(), seedText.data() + seedText.size(), out.seed);
    return std::nullopt;
}

}  // namespace app
