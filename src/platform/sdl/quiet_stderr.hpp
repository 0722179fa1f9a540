#pragma once
// Inside the SDL backend only. Libraries under SDL (the sound server's and the display server's
// clients) print screenfuls of their own complaints on a machine without a sound card or a
// display; while a device is probed they are kept off the terminal, and SDL's one-line reason is
// what the player reads.
#include <cstdio>

#if defined(__unix__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sdl {

class QuietStderr {
public:
#if defined(__unix__) && !defined(__ANDROID__)
    QuietStderr() {
        std::fflush(stderr);
        m_saved = dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
    }

private:
    int m_saved = -1;
#else
    QuietStderr() = default;
#endif

public:
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

}  // namespace sdl
