#pragma once
// The engine's one check. A programmer's mistake (a wiring error, a call out of order, an argument
// no caller should pass) stops the program with a message that says what went wrong and what to
// do, in every build: unlike assert, nothing here is compiled out of a release build.
#include <string_view>

namespace eng {

// Writes the message to stderr and aborts. Never returns.
[[noreturn]] void fail(std::string_view message);

// The out-of-line half of ENG_CHECK: the message, then the condition and where it was written.
[[noreturn]] void failCheck(std::string_view message, const char* condition, const char* file, int line);

// Stops the program: the message names the type of the empty reference that was dereferenced.
[[noreturn]] void failEmptyRef(std::string_view type);

}  // namespace eng

// Stops with the message when the condition is false. The message is evaluated only then.
#define ENG_CHECK(condition, message)                                                    \
    do {                                                                                 \
        if (!(condition)) [[unlikely]]                                                   \
            ::eng::failCheck((message), #condition, __FILE__, __LINE__);                 \
    } while (false)
