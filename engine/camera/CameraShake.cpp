/*
 * Keeps a list of running shakes and adds up their offsets. advance() and age() both move time on,
 * so a step calls one or the other.
 */
#include "engine/camera/CameraShake.h"

#include <cmath>

namespace engine {

void CameraShake::start(float duration, float amplitude, float frequency) {
    // Written as negations so that NaN is turned away too.
    if (!(duration > 0) || !(amplitude > 0)) return;
    Wave w{duration, amplitude, 0, {}, {}};
    for (int i = 0; i < 4; ++i) {
        w.freq[i] = frequency * rng_.range(0.75f, 1.25f);
        w.phase[i] = rng_.range(0.0f, 2 * kPi);
    }
    waves_.push_back(w);
}

Vector2 CameraShake::advance(float dt) {
    Vector2 sum;
    for (Wave& w : waves_) {
        w.elapsed += dt;
        float u = w.elapsed / w.duration;
        if (u >= 1) continue;
        // Quadratic fall-off: strong at once, settling smoothly into the rest position.
        float a = w.amplitude * (1 - u) * (1 - u) * 0.5f;
        auto wave = [&](int i) { return std::sin(2 * kPi * w.freq[i] * w.elapsed + w.phase[i]); };
        sum += Vector2{a * (wave(0) + wave(1)), a * (wave(2) + wave(3))};
    }
    std::erase_if(waves_, [](const Wave& w) { return w.elapsed >= w.duration; });
    return sum;
}

void CameraShake::age(float dt) {
    for (Wave& w : waves_) w.elapsed += dt;
    std::erase_if(waves_, [](const Wave& w) { return w.elapsed >= w.duration; });
}

} // namespace engine
