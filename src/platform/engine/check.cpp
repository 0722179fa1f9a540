/*
 * Ends the program with a message on stderr; each function prints, flushes and aborts by itself,
 * and none returns to its caller.
 */
#include "platform/engine/check.hpp"

#include <cstdio>
#include <cstdlib>

namespace eng {

void fail(std::string_view message) {
    // A string_view need not end in a null, so the length bounds the print; the precision must be
    // an int, hence the cast.
    std::fprintf(stderr, "saucer: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

void failCheck(std::string_view message, const char* condition, const char* file, int line) {
    std::fprintf(stderr, "saucer: %.*s\n  (check \"%s\" failed at %s:%d)\n", static_cast<int>(message.size()),
                 message.data(), condition, file, line);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

void failEmptyRef(std::string_view type) {
    // The type name is a view too, so it is printed by length.
    std::fprintf(stderr,
                 "saucer: an empty Ref<%.*s> was dereferenced: the scene must set it (or its object was removed); "
                 "a reference that may be empty is a MaybeRef, checked before use\n",
                 static_cast<int>(type.size()), type.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
