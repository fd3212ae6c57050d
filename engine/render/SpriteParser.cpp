/*
 * Builds a Sprite from its JSON definition, turning each shape into an outer contour and, when it
 * has an outline, an inner one. parseSprite accepts either a single shape or a "parts" list and
 * passes each shape to parsePart, which checks the fields, makes the contours around the shape's
 * own origin and then rotates and shifts them. The helpers throw Failure at the first problem;
 * parseSprite catches it and returns nullptr with the message, so no half-built sprite gets out.
 */
#include "engine/render/SpriteParser.h"

#include <algorithm>
#include <set>

#include "engine/core/JsonText.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/Tessellation.h"

namespace engine {
namespace {

using nlohmann::json;

// Arcs are flattened for about this many pixels per unit (a camera of size 3.75 at 720p); fine
// enough that zoomed-in views still read as round.
constexpr float kReferencePixelsPerUnit = 96;
constexpr int kMaxPoints = 256;

// Carries the message from any depth of the parsing to parseSprite, which turns it into the
// `error` text; it never leaves this code.
struct Failure {
    std::string what;
};

float number(const json& part, const char* key, float fallback, bool required = false) {
    auto it = part.find(key);
    if (it == part.end()) {
        if (required) throw Failure{std::string("\"") + key + "\" is missing"};
        return fallback;
    }
    if (!it->is_number()) throw Failure{std::string("\"") + key + "\" must be a number"};
    return it->get<float>();
}

Vector2 pair(const json& part, const char* key, bool required) {
    auto it = part.find(key);
    if (it == part.end()) {
        if (required) throw Failure{std::string("\"") + key + "\" is missing"};
        return {};
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw Failure{std::string("\"") + key + "\" must be [x, y]"};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color colour(const json& value, const char* what) {
    // No valid colour has negative channels, so getting this fallback back from toColor means that
    // the value could not be read.
    const Color invalid{-1, -1, -1, -1};
    const Color c = fields::toColor(value, invalid);
    if (c == invalid) throw Failure{std::string(what) + " must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]"};
    return c;
}

// True when each segment has its ends strictly on opposite sides of the other. For (0,0)-(2,2) and
// (0,2)-(2,0) the sides are -4, 4, 4, -4, so they cross. A shared end point gives a side of 0,
// which lets polygonPoints test neighbouring edges without special handling; segments that only
// touch do not count either.
bool segmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto side = [](Vector2 p, Vector2 q, Vector2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<Vector2> polygonPoints(const json& part) {
    auto it = part.find("points");
    if (it == part.end() || !it->is_array()) throw Failure{"\"points\" must be a list of [x, y]"};
    if (it->size() < 3 || it->size() > kMaxPoints) throw Failure{"a polygon needs 3 to 256 points"};
    std::vector<Vector2> points;
    for (const json& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw Failure{"\"points\" must be a list of [x, y]"};
        points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    // Tested before the edges, so a symmetric bow tie, whose two halves cancel out, is reported
    // here and not as crossing.
    if (std::fabs(tess::signedArea(points)) < 1e-6f) throw Failure{"the polygon has no area"};
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (segmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                throw Failure{"the polygon's edges cross"};
    // Stored counter-clockwise, like the contours of roundedRectContour: (0,0), (0,1), (1,1),
    // (1,0) has area -1 and is reversed. parsePart relies on it, since insetContour keeps the
    // order and a clockwise contour would fail the area test there.
    if (tess::signedArea(points) < 0) std::reverse(points.begin(), points.end());
    return points;
}

// A rounded rectangle of half-size `half` and corner `radius`, and its outline's inner edge.
void roundedShape(SpritePart& out, Vector2 half, float radius, float outlineWidth, int segments) {
    out.outer = tess::roundedRectContour(half, radius, segments);
    if (outlineWidth <= 0) return;
    // Ensures that both half-sizes stay above zero after the subtraction below.
    if (outlineWidth >= std::min(half.x, half.y)) throw Failure{"the outline is wider than the shape"};
    // Taking the width off the radius as well keeps the band equally wide around the corners.
    // Where the width exceeds the radius the result is negative and roundedRectContour clamps it
    // to 0: radius 0.2 with width 0.3 gives square inner corners.
    out.inner = tess::roundedRectContour(half - Vector2{outlineWidth, outlineWidth}, radius - outlineWidth, segments);
}

// One set serves all shapes. "parts" is not in it, so a part that tries to hold parts of its own
// is rejected as having an unknown field.
const std::set<std::string, std::less<>>& knownFields() {
    static const std::set<std::string, std::less<>> keys{"shape", "points", "radius", "segments", "size", "direction",
                                                         "cornerRadius", "fill", "outline", "offset", "rotation"};
    return keys;
}

SpritePart parsePart(const json& part) {
    if (!part.is_object()) throw Failure{"a part must be an object"};
    for (const auto& [key, value] : part.items())
        if (!knownFields().contains(key)) throw Failure{"unknown field \"" + key + "\""};
    SpritePart out;
    if (auto f = part.find("fill"); f != part.end()) out.fill = colour(*f, "\"fill\"");
    // Stays 0 without an "outline" field, which leaves `inner` empty for every shape below; a
    // given width must be above 0.
    float outlineWidth = 0;
    if (auto o = part.find("outline"); o != part.end()) {
        if (!o->is_object()) throw Failure{"\"outline\" must be {\"width\": w, \"color\": c}"};
        if (std::string key = unknownKey(*o, {"width", "color"}); !key.empty())
            throw Failure{"\"outline\": unknown field \"" + key + "\""};
        outlineWidth = number(*o, "width", 0, true);
        if (outlineWidth <= 0) throw Failure{"the outline width must be positive"};
        out.outline = o->contains("color") ? colour((*o)["color"], "the outline's \"color\"") : Color::black();
    }

    const std::string shape = fields::getString(part, "shape");
    if (shape == "polygon") {
        out.outer = polygonPoints(part);
        if (outlineWidth > 0) {
            out.inner = tess::insetContour(out.outer, outlineWidth);
            if (tess::signedArea(out.inner) <= 0) throw Failure{"the outline is wider than the shape"};
        }
    } else if (shape == "circle") {
        const float radius = number(part, "radius", 0, true);
        if (radius <= 0) throw Failure{"\"radius\" must be positive"};
        const int segments = static_cast<int>(number(part, "segments", 0));
        if (part.contains("segments") && (segments < 8 || segments > kMaxPoints))
            throw Failure{"\"segments\" must be 8 to 256"};
        // "segments" counts the whole circle and is divided by 4 rounding down, so 30 gives 7 per
        // quarter and about 28 points. Without it the radius decides: 0.5 units are 48 pixels,
        // which cornerSegments turns into 9 per quarter.
        const int perCorner = segments > 0 ? std::max(2, segments / 4) : tess::cornerSegments(radius, kReferencePixelsPerUnit);
        // A square whose corner radius equals its half-size is a circle.
        roundedShape(out, {radius, radius}, radius, outlineWidth, perCorner);
    } else if (shape == "capsule" || shape == "roundedRect") {
        const Vector2 size = pair(part, "size", true);
        if (size.x <= 0 || size.y <= 0) throw Failure{"\"size\" must be positive"};
        float radius = 0;
        if (shape == "capsule") {
            if (auto d = part.find("direction"); d != part.end() && !d->is_string())
                throw Failure{"\"direction\" must be \"vertical\" or \"horizontal\""};
            const std::string direction = fields::getString(part, "direction", "vertical");
            if (direction != "vertical" && direction != "horizontal")
                throw Failure{"\"direction\" must be \"vertical\" or \"horizontal\""};
            radius = (direction == "vertical" ? size.x : size.y) * 0.5f;
        } else {
            radius = number(part, "cornerRadius", 0);
            if (radius < 0) throw Failure{"\"cornerRadius\" must not be negative"};
        }
        // Clamped here although roundedRectContour clamps too, because cornerSegments works from
        // this value: with size 2 by 1 and "cornerRadius" 5 it must see 0.5 and answer 9, not the
        // 24 it gives for 5. A vertical capsule wider than it is tall is also cut back here.
        radius = std::min(radius, std::min(size.x, size.y) * 0.5f);
        roundedShape(out, size * 0.5f, radius, outlineWidth, tess::cornerSegments(radius, kReferencePixelsPerUnit));
    } else if (shape.empty()) {
        throw Failure{"\"shape\" is missing"};
    } else {
        throw Failure{"unknown shape \"" + shape + "\" (polygon, circle, capsule, roundedRect)"};
    }

    const Vector2 offset = pair(part, "offset", false);
    const float rotation = number(part, "rotation", 0);
    // Rotation comes first, in degrees and counter-clockwise about the shape's origin, and the
    // offset is not turned with it: (1,0) rotated by 90 and offset by (0,2) ends at (0,3). Both
    // contours get the same move, so the outline keeps its width.
    if (offset != Vector2{} || rotation != 0) {
        const float r = rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        for (auto* contour : {&out.outer, &out.inner})
            for (Vector2& p : *contour) p = Vector2{p.x * cs - p.y * sn, p.x * sn + p.y * cs} + offset;
    }
    return out;
}

} // namespace

std::shared_ptr<Sprite> parseSprite(const std::string& name, const json& definition, std::string& error) {
    try {
        if (!definition.is_object()) throw Failure{"a sprite must be an object"};
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        if (auto parts = definition.find("parts"); parts != definition.end()) {
            if (!parts->is_array() || parts->empty()) throw Failure{"\"parts\" must be a non-empty list"};
            if (std::string key = unknownKey(definition, {"parts"}); !key.empty())
                throw Failure{"a sprite with \"parts\" has no other fields (got \"" + key + "\")"};
            for (std::size_t i = 0; i < parts->size(); ++i) {
                try {
                    sprite->parts.push_back(parsePart((*parts)[i]));
                } catch (const Failure& f) {
                    // Rethrown with the part's position counted from 1, as in "part 2: "radius"
                    // must be positive". A json::exception is not caught here and reaches the
                    // outer handler without the number.
                    throw Failure{"part " + std::to_string(i + 1) + ": " + f.what};
                }
            }
        } else {
            sprite->parts.push_back(parsePart(definition));
        }
        // Starts from a real point, since starting from zero would stretch the bounds to the
        // origin for a shape lying away from it. Every accepted part has outer points, so front()
        // is valid.
        sprite->boundsMin = sprite->boundsMax = sprite->parts.front().outer.front();
        for (const SpritePart& part : sprite->parts)
            for (Vector2 p : part.outer) {
                sprite->boundsMin = {std::min(sprite->boundsMin.x, p.x), std::min(sprite->boundsMin.y, p.y)};
                sprite->boundsMax = {std::max(sprite->boundsMax.x, p.x), std::max(sprite->boundsMax.y, p.y)};
            }
        return sprite;
    } catch (const Failure& f) {
        error = f.what;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

} // namespace engine
