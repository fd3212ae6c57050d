#include "game/scoring/Rounding.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Saturate.h"

namespace scoring {

int nearestEven(double value) { return engine::saturatingRound(value); }

int truncate(double value) { return engine::saturatingTruncate(value); }

float roundTo2Decimals(float value) {
    // Decide the half on the float's exact value: 0.125f is exact, 0.375f too.
    double scaled = static_cast<double>(value) * 100.0;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

std::string shortestFloat(float value) {
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

} // namespace scoring
