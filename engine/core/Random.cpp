/*
 * Routes the static Random calls to the bound source, or to a process-wide one when none is bound.
 * Rng does the generating, so separate instances advance independently.
 */
#include "engine/core/Random.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {

RandomSource* g_bound = nullptr;

RandomSource& processSource() {
    static RandomSource source;
    return source;
}

RandomSource& global() { return g_bound ? *g_bound : processSource(); }

// Registers during static initialisation; a reset reseeds whichever source is in use then, with
// the default seed.
[[maybe_unused]] const bool kResetRegistered = (Statics::onReset([] { Random::init(RandomSource{}.seed); }), true);

} // namespace

std::uint64_t Rng::next() {
    // splitmix64: tiny, fast, and good enough for gameplay variety.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening before subtracting keeps the span from overflowing int, even from the lowest int to
    // the highest. For range(-5, 5) the span is 10, so a remainder of 7 gives 2.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

void Random::init(std::uint64_t seed) {
    global().seed = seed;
    global().rng = Rng(seed);
}

std::uint64_t Random::seed() { return global().seed; }
int Random::range(int minInclusive, int maxExclusive) { return global().rng.range(minInclusive, maxExclusive); }
float Random::range(float min, float max) { return global().rng.range(min, max); }
float Random::value() { return global().rng.value(); }
std::uint64_t Random::next() { return global().rng.next(); }

// Keep the returned pointer and pass it back to restore the earlier binding.
RandomSource* Random::use(RandomSource* source) {
    RandomSource* previous = g_bound;
    g_bound = source;
    return previous;
}

// The engine:: prefix is needed; without it this function would call itself.
const RandomSource& Random::processSource() { return engine::processSource(); }

} // namespace engine
