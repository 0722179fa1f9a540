#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::uint64_t seed = 0;           // 0: a seed from the clock
    bool seedGiven = false;
    std::string dataDir;              // empty: $XDG_DATA_HOME/saucer or ~/.local/share/saucer
    std::optional<int> scene;         // open this scene first (developers: 2 is the run, 3 the physics demo)
    std::string script;
    std::string screenshot;
    bool fullscreen = false;
    bool windowed = false;
    bool stats = false;               // print the launch and frame times when the game ends
    bool vsync = true;                // off only to measure: frames then run as fast as they can
    bool autopilot = false;           // a player of our own plays the session
    int reactionMs = 150;             // the autopilot's delay from seeing to acting
    std::optional<int> runs;          // the autopilot plays this many runs, then the session ends
};

// Parses argv. On --help prints the usage and returns exit code 0; on a bad flag prints the usage
// and returns 2; otherwise returns no code and fills `out`.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
