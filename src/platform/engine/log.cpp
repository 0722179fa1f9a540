#include "platform/engine/log.hpp"

#include <cstdio>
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
}  // namespace

void log(std::string_view line) {
    std::lock_guard lock(logMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogSink(std::function<void(std::string_view)> s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}

}  // namespace eng
