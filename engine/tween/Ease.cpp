/*
 * Computes each easing curve in closed form and maps curves to and from their text names. ease
 * settles both ends of the range first, so the formulas only see progress strictly between 0 and
 * 1. One name table feeds parsing, naming and listing, so a new curve needs an enumerator, a case
 * in the switch and a table row.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// About 2.595. In-out halves its output, so the larger constant makes up for it: a dip of about
// -0.2 becomes -0.1, the same depth InBack reaches.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas of equal steepness that meet at 1. The first gets there at t = 1/2.75 = 0.364;
// the second is centred on 1.5/2.75 = 0.545, where it falls to 0.75 before climbing back to 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The sine is -1 at t = 1 and the leading minus turns that into 1. Near t = 0 the power shrinks
// the swing to about 1/1024, and ease supplies the exact 0.
float inElastic(float t, float period) {
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
}

float outElastic(float t, float period) {
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
}

struct Named {
    Ease ease;
    const char* name;
};

// Keep the count equal to the rows: a spare element would hold a null name, which parseEase would
// turn into a string_view. Row order is also the order allEases returns.
constexpr std::array<Named, 19> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "inQuad"}, {Ease::OutQuad, "outQuad"}, {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"}, {Ease::OutCubic, "outCubic"}, {Ease::InOutCubic, "inOutCubic"},
    {Ease::InQuart, "inQuart"}, {Ease::OutQuart, "outQuart"}, {Ease::InOutQuart, "inOutQuart"},
    {Ease::InBack, "inBack"}, {Ease::OutBack, "outBack"}, {Ease::InOutBack, "inOutBack"},
    {Ease::InElastic, "inElastic"}, {Ease::OutElastic, "outElastic"}, {Ease::InOutElastic, "inOutElastic"},
    {Ease::InBounce, "inBounce"}, {Ease::OutBounce, "outBounce"}, {Ease::InOutBounce, "inOutBounce"},
}};

constexpr std::array<Ease, kNames.size()> kAll = [] {
    std::array<Ease, kNames.size()> a{};
    for (size_t i = 0; i < kNames.size(); ++i) a[i] = kNames[i].ease;
    return a;
}();

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative char values, hence the unsigned casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

float ease(Ease e, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8 * t * t * t * t;
        float u = t - 1;
        return 1 - 8 * u * u * u * u;
    }
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
        float u = 2 * t;
        if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
        // Shifts the second half to run from -1 to 0, so it ends at rest on 1.
        u -= 2;
        return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    case Ease::InElastic: return inElastic(t, kElasticPeriod);
    case Ease::OutElastic: return outElastic(t, kElasticPeriod);
    case Ease::InOutElastic: {
        float u = 2 * t;
        if (u < 1) return 0.5f * inElastic(u, kElasticPeriodInOut);
        // Both halves meet at 0.5, since outElastic(0) is 0.
        return 0.5f * outElastic(u - 1, kElasticPeriodInOut) + 0.5f;
    }
    // The out curve turned around both axes: in(t) = 1 - out(1 - t).
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - outBounce(1 - 2 * t)) : 0.5f * (1 + outBounce(2 * t - 1));
    }
    // Reached only by a value that is no enumerator; it plays as linear.
    return t;
}

// On an unknown name `out` keeps its old value, so callers can preset a default.
bool parseEase(std::string_view name, Ease& out) {
    for (const Named& n : kNames)
        if (equalsNoCase(name, n.name)) {
            out = n.ease;
            return true;
        }
    return false;
}

const char* easeName(Ease e) {
    for (const Named& n : kNames)
        if (n.ease == e) return n.name;
    return "linear";
}

std::span<const Ease> allEases() { return kAll; }

} // namespace engine
