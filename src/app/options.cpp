#include "app/options.hpp"

#include <iostream>

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Saucer: keep the saucer flying through space.", "saucer"};
    cli.add_flag("--headless", out.headless, "Run without a window or sound, at a fixed 1/60 s per frame, as fast as it can");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* seed = cli.add_option("--seed", out.seed, "Seed of the random source, for repeatable runs");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saved progress and the local services' files");
    cli.add_option("--scene", out.scene, "Open this scene first: 0 logo, 1 menu, 2 run, 3 physics demo")
        ->check(CLI::Range(0, 3));
    cli.add_option("--script", out.script, "Play a script of input lines (wait, press, hold, release, key, screenshot, quit)");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file when the game stops")
        ->check([](const std::string& path) {
            const bool png = path.size() > 4 && (path.ends_with(".png") || path.ends_with(".PNG"));
            return png ? std::string() : std::string("the screenshot is a PNG file: its name ends in .png");
        });
    auto* full = cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 switches)");
    cli.add_flag("--windowed", out.windowed, "Start in a window of 1280x720 (the default)")->excludes(full);
    cli.add_flag("--stats", out.stats,
                 "When the game ends, print the time from launch to the first frame and the frame times by scene");
    cli.add_flag("!--no-vsync", out.vsync, "Draw without waiting for the display (for measuring; it may tear)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "saucer: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    out.seedGiven = seed->count() > 0;
    return std::nullopt;
}

}  // namespace app
