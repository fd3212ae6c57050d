#pragma once
// Command-line checks shared by the game binary and the tools: CLI11's own range checks let NaN
// through (every comparison with it is false) and unsigned options take "-1" as 2^64 - 1.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

/// A finite number from `low` to `high`.
inline CLI::Validator finiteIn(float low, float high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            float value = 0;
            if (!CLI::detail::lexical_cast(text, value)) return "'" + text + "' is not a number";
            if (!std::isfinite(value) || value < low || value > high)
                return "'" + text + "' is not a number from " + CLI::detail::to_string(low) + " to " +
                       CLI::detail::to_string(high);
            return {};
        },
        "FLOAT in [" + CLI::detail::to_string(low) + " - " + CLI::detail::to_string(high) + "]");
}

/// A whole number from 0 to 2^64 - 1, written as such.
inline CLI::Validator wholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return "'" + text + "' is not a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint64_t>::max());
            return {};
        },
        "UINT");
}
