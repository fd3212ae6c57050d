#pragma once
// A colour as four bytes; the damage tint keeps its level (0..255) in the alpha byte.
#include <cstdint>

#include "engine/core/Math.h"

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static Color32 from(engine::Color c);
    engine::Color toColor() const { return engine::Color::rgba8(r, g, b, a); }
};
