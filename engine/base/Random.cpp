/*
 * Seeds two separate generators from one value, at first taken from the clock, and draws ranged
 * numbers from the Mersenne Twister.
 */
#include "engine/base/Random.h"

#include <chrono>
#include <utility>

namespace engine {

Random& Random::shared() {
    static Random r;
    return r;
}

Random::Random() {
    seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::seed(uint64_t s) {
    seed_ = s;
    // The twister takes 32 bits of seed, so the high half is folded in to count too.
    engine_.seed(static_cast<std::mt19937::result_type>(s ^ (s >> 32)));
    rand48_.srand48(static_cast<long>(s));
}

int Random::uniformInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float Random::uniformFloat(float lo, float hi) {
    if (lo == hi) return lo;
    if (lo > hi) std::swap(lo, hi);
    float v = std::uniform_real_distribution<float>(lo, hi)(engine_);
    return v >= hi ? lo : v;  // the float distribution may round up to hi
}

}  // namespace engine
