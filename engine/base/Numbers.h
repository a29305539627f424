// Numbers read from files on their way into integers.
//
// Casting a double that is out of the target's range (or not a number) to an integer is
// undefined behaviour, and files say "1e300" or "nan" when they are broken. These clamp instead.
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// `v` truncated and clamped into Int's range; `fallback` when v is not a number.
template <class Int>
Int clampToInt(double v, Int fallback = 0) {
    using L = std::numeric_limits<Int>;
    if (std::isnan(v)) return fallback;
    if (v <= static_cast<double>(L::min())) return L::min();
    if (v >= static_cast<double>(L::max())) return L::max();
    return static_cast<Int>(v);
}

// Whether v truncates to a value Int can hold (false for not-a-number and infinities).
template <class Int>
bool fitsInt(double v) {
    using L = std::numeric_limits<Int>;
    return v > static_cast<double>(L::min()) - 1.0 && v < static_cast<double>(L::max()) + 1.0;
}

// Whether v is a float that is not infinite and not a number once narrowed.
inline bool fitsFloat(double v) { return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()); }

}  // namespace engine
