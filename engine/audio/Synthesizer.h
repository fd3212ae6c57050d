#pragma once
// Renders a SoundRecipe to 44.1 kHz interleaved stereo 16-bit PCM. Deterministic: the same recipe
// gives the same bytes on every run (noise comes from the recipe's seed).
#include <cstdint>
#include <vector>

namespace engine {

struct SoundRecipe;

class Synthesizer {
public:
    static std::vector<std::int16_t> render(const SoundRecipe& recipe);
    /// Frames render() makes for the recipe, known without rendering.
    static int frames(const SoundRecipe& recipe);
};

} // namespace engine
