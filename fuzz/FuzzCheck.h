#pragma once
// What the fuzz programs share: a check that stops the run (libFuzzer then keeps the input) with the
// reason on stderr, for properties a reader must keep beyond not crashing.

#include <cstdio>
#include <cstdlib>

#define CD_FUZZ_CHECK(condition)                                                                    \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
