#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(std::clamp(ceiling, 0.0f, 1.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))) {}

void Limiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        // Recover towards unity first, then never let this frame's peak pass the ceiling.
        gain_ += (1.0f - gain_) * release_;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        l *= gain_;
        r *= gain_;
    }
}

} // namespace engine
