/*
 * Gives the time in seconds as a base, either the system clock or a pinned value, plus an offset,
 * all held in file-level variables shared by the whole program.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

#include "engine/base/Numbers.h"

namespace engine {

namespace {
double g_offset = 0;
bool g_pinned = false;
double g_pinnedAt = 0;
}

double Clock::now() {
    using namespace std::chrono;
    // The offset counts while pinned too: pinned at 1000 with offset 5 gives 1005.
    if (g_pinned) return g_pinnedAt + g_offset;
    return duration<double>(system_clock::now().time_since_epoch()).count() + g_offset;
}

// Clamped: scripts and tests may move the clock by any amount.
int64_t Clock::nowSeconds() { return clampToInt<int64_t>(std::floor(now())); }
void Clock::setOffset(double seconds) { g_offset = seconds; }
void Clock::advance(double seconds) { g_offset += seconds; }
double Clock::offset() { return g_offset; }
void Clock::pin(double seconds) {
    g_pinned = true;
    g_pinnedAt = seconds;
}
void Clock::unpin() { g_pinned = false; }
bool Clock::isPinned() { return g_pinned; }

}  // namespace engine
