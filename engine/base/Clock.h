// Wall-clock time for the game's stored stamps. Tests and scripts move it with an offset.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, including the offset.
    static double now();
    static int64_t nowSeconds();
    static void setOffset(double seconds);
    static void advance(double seconds);
    static double offset();
    // Deterministic runs: while pinned, now() is `seconds` plus the offset instead of the system
    // time; pin again to move it. unpin() returns to the system clock.
    static void pin(double seconds);
    static void unpin();
    static bool isPinned();
};

}  // namespace engine
