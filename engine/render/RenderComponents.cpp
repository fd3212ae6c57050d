/*
 * Describes to the component registry which JSON fields sprite renderers, cameras and particle
 * systems accept, with their ranges and the members they set. Plain members are bound directly,
 * while names, ranges, key lists, bursts and the seed go through setters or readers of their own.
 * The list readers check everything into a local list and assign it only at the end, so a bad
 * entry reports an issue and leaves the component's earlier value whole.
 */
#include "engine/render/RenderComponents.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using nlohmann::json;

/// Sorting orders and particle counts: far past anything a scene draws, well inside an int.
const FieldRange kSortingOrder{-1e6, 1e6};
// Shared by maxParticles, rateOverTime and the count of a single burst; the message in readBursts
// spells the number out, so change both together.
constexpr double kMaxParticles = 1e5;

FieldTable<SpriteRenderer> spriteRendererFields() {
    FieldTable<SpriteRenderer> t;
    // The sprite has a null where range() below passes its getter: the name can be set through
    // setSprite but is not read back here.
    t.field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder, kSortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .prop<std::string>("sprite", nullptr, [](SpriteRenderer& s, const std::string& name) { s.setSprite(name); });
    return t;
}

FieldTable<Camera> cameraFields() {
    FieldTable<Camera> t;
    // The size starts at 1e-3, which keeps zero and negative sizes out of the range.
    t.field("orthographicSize", &Camera::orthographicSize, {1e-3, 1e5}).field("backgroundColor", &Camera::backgroundColor);
    return t;
}

/// A number or [min, max] (either order).
void range(FieldTable<ParticleSystem>& t, const char* name, ParticleRange ParticleSystem::*m, FieldRange r) {
    // The setter orders the pair, so [5, 2] and [2, 5] both store min 2 and max 5. The member
    // pointer is captured by value because the lambdas go into the table and outlive this call.
    t.prop<Vector2>(
        name, [m](const ParticleSystem& p) { return Vector2((p.*m).min, (p.*m).max); },
        [m](ParticleSystem& p, const Vector2& v) { p.*m = {std::min(v.x, v.y), std::max(v.x, v.y)}; }, r);
}

// Reads the keys of a colour or size curve, all or nothing: out is replaced only after the last
// key has passed, and the result is false otherwise. A key must have a time; a missing colour
// means white and a missing value means 1.
template <class Key>
bool readKeys(const json& v, std::size_t least, std::vector<Key>& out, FieldIssues& issues, const char* shape) {
    if (!v.is_array() || v.size() < least || v.size() > field_bounds::kList) {
        issues.error(std::string("needs ") + std::to_string(least) + " to " + std::to_string(field_bounds::kList) + " " +
                     shape + " keys; the default stays");
        return false;
    }
    std::vector<Key> keys;
    for (const json& k : v) {
        if (!k.is_object()) {
            issues.error(std::string("a key must be ") + shape + "; the default stays");
            return false;
        }
        // The key type picks the one other name allowed beside "time", so a "value" in a colour
        // key is reported instead of being ignored.
        if (std::string key = unknownKey(k, {"time", std::is_same_v<Key, ColorKey> ? "color" : "value"}); !key.empty()) {
            issues.error("a key has an unknown field \"" + key + "\"; the default stays");
            return false;
        }
        auto time = k.find("time");
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // too.
        if (time == k.end() || !time->is_number() || !(time->get<double>() >= 0 && time->get<double>() <= 1)) {
            issues.error("a key's \"time\" must be 0..1; the default stays");
            return false;
        }
        Key key{};
        key.time = time->get<float>();
        if constexpr (std::is_same_v<Key, ColorKey>) {
            Color c = Color::white();
            if (auto it = k.find("color"); it != k.end()) {
                // The fallback has a negative alpha, which marks a colour that could not be read.
                // With white as the fallback, a bad entry would look the same as a key that asks
                // for white.
                c = fields::toColor(*it, Color{-1, -1, -1, -1});
                if (c.a < 0) {
                    issues.error("a key's \"color\" is not a colour; the default stays");
                    return false;
                }
            }
            key.color = c;
        } else {
            auto value = k.find("value");
            // A value of the wrong type becomes NaN, so the one test below turns down wrong types,
            // infinities and numbers out of range.
            double d = value == k.end() ? 1.0 : (value->is_number() ? value->get<double>() : NAN);
            if (!std::isfinite(d) || std::abs(d) > 1e4) {
                issues.error("a key's \"value\" must be a number within ±10000; the default stays");
                return false;
            }
            key.value = static_cast<float>(d);
        }
        keys.push_back(key);
    }
    // Keys may be written in any order. Stable, so two keys at the same time keep their written
    // order: times 0.5, 0, 0.5 come out as 0, then the first 0.5, then the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    out = std::move(keys);
    return true;
}

// Replaces the whole burst list or, on the first bad entry, none of it. An empty list is valid and
// clears the bursts. Unlike the curve keys, bursts stay in the order written.
void readBursts(ParticleSystem& p, const json& v, FieldIssues& issues) {
    if (!v.is_array() || v.size() > 64) {
        issues.error("expected a list of at most 64 {\"time\", \"count\"}; the default stays");
        return;
    }
    std::vector<ParticleBurst> bursts;
    for (const json& b : v) {
        // Anything but an object gets end() for both fields, which counts as absent and passes the
        // next two checks, so the is_object test further down is still needed.
        auto time = b.is_object() ? b.find("time") : b.end();
        auto count = b.is_object() ? b.find("count") : b.end();
        bool goodTime = time == b.end() || (time->is_number() && time->get<double>() >= 0 && time->get<double>() <= 1e4);
        // Only whole numbers pass: 3.0 is refused. An unsigned count too large for int64 turns
        // negative in the conversion and fails the first comparison.
        bool goodCount = count == b.end() || (count->is_number_integer() && count->get<std::int64_t>() >= 0 &&
                                              count->get<std::int64_t>() <= kMaxParticles);
        if (std::string key = unknownKey(b, {"time", "count"}); !key.empty()) {
            issues.error("a burst has an unknown field \"" + key + "\"; the default stays");
            return;
        }
        if (!b.is_object() || !goodTime || !goodCount) {
            issues.error("a burst needs \"time\" 0..10000 s and a whole \"count\" 0..100000; the default stays");
            return;
        }
        // An empty object is a valid burst: 10 particles at time 0.
        bursts.push_back({time == b.end() ? 0.0f : time->get<float>(),
                          count == b.end() ? 10 : static_cast<int>(count->get<std::int64_t>())});
    }
    p.bursts = std::move(bursts);
}

FieldTable<ParticleSystem> particleFields() {
    // A second table over the same ParticleSystem: "shape" is a nested object in the JSON only,
    // and its fields land in members of the system itself, "angle" in coneAngle for one.
    FieldTable<ParticleSystem> shape;
    shape.choice<ParticleSystem::Shape>("type", [](const ParticleSystem& p) { return p.shape; },
                                        [](ParticleSystem& p, ParticleSystem::Shape s) { p.shape = s; },
                                        {{"cone", ParticleSystem::Shape::Cone}, {"circle", ParticleSystem::Shape::Circle}})
        .field("angle", &ParticleSystem::coneAngle, {0, 360})
        .field("radius", &ParticleSystem::radius, {0, field_bounds::kExtent});
    FieldTable<ParticleSystem> t;
    t.field("duration", &ParticleSystem::duration, {0, 1e4})
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake);
    range(t, "startLifetime", &ParticleSystem::startLifetime, {0, 1e4});
    range(t, "startSpeed", &ParticleSystem::startSpeed, FieldRange::within(1e4));
    range(t, "startSize", &ParticleSystem::startSize, {0, field_bounds::kExtent});
    // "simulationSpace" is a word in the JSON but a bool in the system: "world" sets worldSpace
    // and "local" clears it.
    t.field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier, FieldRange::within(1e3))
        .field("maxParticles", &ParticleSystem::maxParticles, {0, kMaxParticles})
        .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .choice<bool>("simulationSpace", [](const ParticleSystem& p) { return p.worldSpace; },
                      [](ParticleSystem& p, bool world) { p.worldSpace = world; }, {{"world", true}, {"local", false}})
        .field("rateOverTime", &ParticleSystem::rateOverTime, {0, kMaxParticles})
        .custom("bursts", readBursts)
        .group("shape", shape)
        .custom("colorOverLifetime",
                [](ParticleSystem& p, const json& v, FieldIssues& issues) {
                    // A gradient needs at least two keys, while the size curve below accepts a
                    // single one. The result is ignored because readKeys has already reported the
                    // issue and left the list alone.
                    readKeys<ColorKey>(v, 2, p.colorOverLifetime, issues, "{\"time\", \"color\"}");
                })
        .custom("sizeOverLifetime",
                [](ParticleSystem& p, const json& v, FieldIssues& issues) {
                    readKeys<CurveKey>(v, 1, p.sizeOverLifetime, issues, "{\"time\", \"value\"}");
                })
        .field("sortingOrder", &ParticleSystem::sortingOrder, kSortingOrder)
        .custom("seed",
                [](ParticleSystem& p, const json& v, FieldIssues& issues) {
                    // The parser stores whole numbers from 0 up as unsigned, so -1 and 2.0 both
                    // end in the error, and a seed may use all 64 bits.
                    if (v.is_number_unsigned()) p.setRandomSeed(v.get<std::uint64_t>());
                    else issues.error("expected a whole number 0 or more, got " + v.dump() + "; the default stays");
                })
        .prop<std::string>("sprite", nullptr, [](ParticleSystem& p, const std::string& name) { p.setSprite(name); });
    return t;
}

} // namespace

// A field added to a table above needs no change here; a new component type needs its own table
// and a line with its name.
void registerRenderComponents(ComponentRegistry& registry) {
    registry.add("SpriteRenderer", spriteRendererFields());
    registry.add("Camera", cameraFields());
    registry.add("ParticleSystem", particleFields());
}

} // namespace engine
