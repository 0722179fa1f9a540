#pragma once
// What a fuzz target holds as true of every input: a broken promise stops the run (libFuzzer then
// keeps the input that broke it), in every build.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(what)                                                                  \
    do {                                                                                  \
        if (!(what)) {                                                                    \
            std::fprintf(stderr, "%s:%d: does not hold: %s\n", __FILE__, __LINE__, #what); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
