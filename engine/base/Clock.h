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
};

}  // namespace engine
