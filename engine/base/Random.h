// The one shared random engine. Seed it (the automation's --seed) and every draw repeats.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The 48-bit linear congruential generator of POSIX lrand48/srand48, bit for bit, for code
// whose random sequences must match that generator.
class Rand48 {
public:
    explicit Rand48(long seed = 0) { srand48(seed); }
    void srand48(long seed) { state_ = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E; }
    // Uniform in [0, 2^31).
    long lrand48() {
        state_ = (0x5DEECE66DULL * state_ + 0xB) & ((1ULL << 48) - 1);
        return static_cast<long>(state_ >> 17);
    }
    // Uniform in [0, 1).
    double drand48() {
        state_ = (0x5DEECE66DULL * state_ + 0xB) & ((1ULL << 48) - 1);
        return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
    }

private:
    uint64_t state_ = 0;
};

class Random {
public:
    static Random& shared();

    void seed(uint64_t seed);
    uint64_t seedValue() const { return seed_; }
    // Inclusive on both ends; lo > hi swaps them.
    int uniformInt(int lo, int hi);
    // In [lo, hi).
    float uniformFloat(float lo, float hi);
    // In [0, 1).
    float unit() { return uniformFloat(0.f, 1.f); }
    // In [-1, 1).
    float symmetric() { return uniformFloat(-1.f, 1.f); }
    // Non-negative 31-bit value, like rand() % n users expect.
    int next() { return static_cast<int>(rand48_.lrand48()); }
    Rand48& rand48() { return rand48_; }
    std::mt19937& engine() { return engine_; }

private:
    Random();
    uint64_t seed_ = 0;
    std::mt19937 engine_;
    Rand48 rand48_;
};

}  // namespace engine
