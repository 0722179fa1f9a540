// Saucer: parse the command line, then play until the player quits or the frames run out.
#include <chrono>

#include "app/game_app.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();  // --stats counts the start-up from here
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    return app::run(options, launched);
}
