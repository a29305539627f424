#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
double g_offset = 0;
}

double Clock::now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() + g_offset;
}

int64_t Clock::nowSeconds() { return static_cast<int64_t>(std::floor(now())); }
void Clock::setOffset(double seconds) { g_offset = seconds; }
void Clock::advance(double seconds) { g_offset += seconds; }
double Clock::offset() { return g_offset; }

}  // namespace engine
