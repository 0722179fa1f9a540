/*
 * Sends both kinds of line through write(), which holds one mutex while it chooses between the
 * sink and stderr. The shared state sits in function-local statics, built at first use.
 */
#include "platform/engine/log.hpp"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
// The analytics check may finish on another thread and log from there; lines never interleave.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
std::atomic<bool>& debugOn() {
    // The environment is read once; setDebugLog() passes through here first, so its value replaces
    // that one.
    static std::atomic<bool> on{debugLogAsked(std::getenv("SAUCER_LOG"))};
    return on;
}

void write(std::string_view line, bool isDebug) {
    std::lock_guard lock(logMutex());
    // The sink runs with the lock held, so it must not log or replace the sink itself.
    if (sink()) {
        sink()(line);
        return;
    }
    if (isDebug && !debugOn().load(std::memory_order_relaxed)) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace

void log(std::string_view line) { write(line, false); }
void debug(std::string_view line) { write(line, true); }

void setDebugLog(bool on) { debugOn().store(on, std::memory_order_relaxed); }
bool debugLog() { return debugOn().load(std::memory_order_relaxed); }

bool debugLogAsked(const char* value) {
    if (!value) return false;
    const std::string_view word = "debug";
    std::size_t i = 0;
    for (; value[i] != '\0'; ++i)
        if (i >= word.size() || std::tolower(static_cast<unsigned char>(value[i])) != word[i]) return false;
    // Refuses a shorter word: "deb" ends with i at 3, not 5.
    return i == word.size();
}

void setLogSink(std::function<void(std::string_view)> s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}

}  // namespace eng
