#pragma once
// A decaying camera shake: each shake adds two slightly detuned sine waves per axis whose
// amplitude falls to exactly zero at the end of its duration. Frequencies and phases come from a
// seeded generator, so a run with the same seed and frame times shakes the same way.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class CameraShake {
public:
    explicit CameraShake(std::uint64_t seed = 0x5EEDCA4Eull) : rng_(seed) {}

    void reseed(std::uint64_t seed) { rng_ = Rng(seed); }
    /// Adds a shake of `amplitude` units (the largest offset per axis) lasting `duration` seconds.
    void start(float duration, float amplitude, float frequency = 16);
    /// Advances by `dt` seconds and returns the summed offset; (0, 0) once every shake is over.
    Vector2 advance(float dt);
    /// Advances by `dt` seconds without working out the offset (nobody sees it).
    void age(float dt);
    bool active() const { return !waves_.empty(); }
    void stop() { waves_.clear(); }

private:
    struct Wave {
        float duration, amplitude, elapsed;
        float freq[4], phase[4];
    };
    std::vector<Wave> waves_;
    Rng rng_;
};

} // namespace engine
