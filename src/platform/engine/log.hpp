#pragma once
// The game's debug log: plain lines of fixed text, no levels. Lines go to stderr unless a sink is set.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

void log(std::string_view line);

// Replaces where log lines go (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(std::string_view)> sink);

}  // namespace eng
