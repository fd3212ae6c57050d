/*
 * Converts float colours to bytes, clamping before rounding: 0.5 becomes 128 and 1.7 becomes 255.
 */
#include "game/ragdoll/Color32.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

Color32 Color32::from(engine::Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
