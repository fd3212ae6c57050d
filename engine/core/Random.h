#pragma once
// The game's random source: seeded once at start (--seed), so a headless run with the same
// seed, level and input is reproducible. Each World owns a source and Random's calls go to the
// source of the world in use; a new world starts as a copy of the process source, so seeding
// before the world exists still decides its sequence. Ranges follow the usual game conventions:
// integer ranges exclude the maximum, float ranges include it.
#include <cstdint>

namespace engine {

struct RandomSource;

class Random {
public:
    /// Seeds the source in use.
    static void init(std::uint64_t seed);
    static std::uint64_t seed();
    /// [minInclusive, maxExclusive); returns min when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// [min, max].
    static float range(float min, float max);
    /// [0, 1].
    static float value();
    static std::uint64_t next();

    /// Sends every call to `source` (nullptr: the process source); returns the one in use
    /// before. Worlds do this for themselves.
    static RandomSource* use(RandomSource* source);
    /// The process source, which a new world copies.
    static const RandomSource& processSource();
};

/// An independent generator (particles, shakes) that must not disturb the game's sequence.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
    std::uint64_t next();
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
    float range(float min, float max) { return min + (max - min) * value(); }
    int range(int minInclusive, int maxExclusive);

private:
    std::uint64_t state_;
};

/// A seed and the generator it started.
struct RandomSource {
    std::uint64_t seed = 1;
    Rng rng{1};
};

} // namespace engine
