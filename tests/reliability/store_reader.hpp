#pragma once
// An independent reader of the game's store, as a later launch or a curious player would open it:
// SQLite directly, none of the game's code.
#include <map>
#include <string>

namespace reliability {

struct Reading {
    bool sound = false;   // the file is a sound store of this game (or no file yet)
    bool busy = false;    // the game held it at that moment; nothing can be said
    std::string problem;  // why it is not sound
    std::map<std::string, double> numbers;  // every float and int value by key
};

Reading readStore(const std::string& file);

}  // namespace reliability
