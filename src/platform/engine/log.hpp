#pragma once
// The game's log: plain lines of fixed text, of two kinds. A log line is something a player may
// need to know (a file that cannot be written, a value ignored) and always shows; a debug line
// traces what the game is doing (a save, a sign-in answer, the run-time bracket of a death) and
// shows only when asked for, with SAUCER_LOG=debug in the environment. Lines go to stderr unless
// a sink is set; a sink is given both kinds (tests read the trace through one).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

void log(std::string_view line);
void debug(std::string_view line);

// Whether debug lines reach stderr: from SAUCER_LOG at the first line unless set here.
void setDebugLog(bool on);
bool debugLog();
// What a value of SAUCER_LOG asks for: "debug", in any case, turns the debug lines on.
bool debugLogAsked(const char* value);

// Replaces where log lines go (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(std::string_view)> sink);

}  // namespace eng
