#pragma once
// A named procedural sprite: filled shapes with optional outlines, flattened once into contours
// in local units (y up). Drawing maps the contours through a transform and scan-converts them.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpritePart {
    std::vector<Vector2> outer;  // the shape's edge, counter-clockwise
    std::vector<Vector2> inner;  // the outline's inner edge; empty without an outline
    Color fill = Color::white();
    Color outline = Color::black();
    bool hasOutline() const { return !inner.empty(); }
};

struct Sprite {
    std::string name;
    std::vector<SpritePart> parts;  // drawn first to last
    Vector2 boundsMin, boundsMax;   // local extent of every part

    Vector2 size() const { return boundsMax - boundsMin; }
};

} // namespace engine
