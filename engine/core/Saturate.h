#pragma once
// 32-bit counters and balances that stop at their limits instead of wrapping: a balance near
// the top plus a reward stays at the top, and a float from tuning never becomes a wrapped int.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

/// value + delta, clamped to the 32-bit range.
constexpr std::int32_t saturatingAdd(std::int32_t value, std::int64_t delta) {
    // Both halves fit in 64 bits unless delta is itself near the 64-bit limits.
    if (delta > 0 && delta > static_cast<std::int64_t>(kInt32Max) - value) return kInt32Max;
    if (delta < 0 && delta < static_cast<std::int64_t>(kInt32Min) - value) return kInt32Min;
    return static_cast<std::int32_t>(value + delta);
}

/// The whole part of `value` (toward zero), clamped to the 32-bit range; NaN gives 0.
inline std::int32_t saturatingTruncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return kInt32Max;
    if (value <= -2147483648.0) return kInt32Min;
    return static_cast<std::int32_t>(std::trunc(value));
}

/// The nearest integer (halves to even), clamped to the 32-bit range; NaN gives 0.
inline std::int32_t saturatingRound(double value) {
    if (std::isnan(value)) return 0;
    return saturatingTruncate(std::nearbyint(value));
}

} // namespace engine
