#pragma once
// A synthesized sound as data (content/sounds/<name>.json): layers of oscillators or noise, each
// with an envelope, a pitch sweep, filters and formants, placed in time; note tracks on a tempo
// grid expand into layers for music. Parsed and validated in full before anything is rendered.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };
enum class SweepCurve { Exponential, Linear };

/// A value that moves from `from` to `to` over a layer's whole length (equal ends hold still).
struct Sweep {
    float from = 0;
    float to = 0;
};

/// Attack to full level, decay to the sustain level, hold until the gate closes, then release.
struct Envelope {
    float attack = 0.002f;
    float decay = 0;
    float sustain = 1;
    float release = 0.01f;
};

struct FilterDef {
    FilterType type = FilterType::LowPass;
    Sweep cutoff{1000, 1000};
    float q = 0.707f;
};

/// A resonant band-pass peak; a layer with formants sounds through their sum (vowel-like).
struct FormantDef {
    Sweep frequency{800, 800};
    float q = 8;
    float gain = 1;
};

/// Copies of a layer at `interval` seconds, each pushed later by up to `jitter` and made quieter
/// by up to `volumeJitter` (0..1), drawn from the recipe's seed.
struct RepeatDef {
    int count = 1;
    float interval = 0;
    float jitter = 0;
    float volumeJitter = 0;
};

struct LayerDef {
    Waveform wave = Waveform::Sine;
    float start = 0;
    /// Seconds the gate stays open; the release follows.
    float duration = 0.1f;
    Sweep frequency{440, 440};
    SweepCurve curve = SweepCurve::Exponential;
    float volume = 1;
    /// -1 left .. 1 right.
    float pan = 0;
    /// Fraction of the period a square wave is high.
    float duty = 0.5f;
    float vibratoRate = 0;
    /// Semitones.
    float vibratoDepth = 0;
    Envelope envelope;
    std::vector<FilterDef> filters;
    std::vector<FormantDef> formants;
    RepeatDef repeat;

    float length() const { return duration + envelope.release; }
    float end() const { return start + (repeat.count - 1) * repeat.interval + repeat.jitter + length(); }
};

struct SoundRecipe {
    static constexpr int kVersion = 1;
    static constexpr float kMaxLength = 30;

    std::string name;
    /// Seconds of output; a looped recipe wraps every tail past the end onto its start.
    float length = 0;
    bool loop = false;
    /// The mix is scaled so its loudest sample reaches this (0..1].
    float peak = 0.9f;
    std::uint32_t seed = 1;
    std::vector<LayerDef> layers;

    /// Parses and validates; on failure returns nothing and fills `problems` with lines of the
    /// form "<file>: <field>: <problem>" (every problem found, not only the first).
    static std::optional<SoundRecipe> parse(std::string_view text, const std::string& file,
                                            std::vector<std::string>& problems);
};

/// Frequency in Hz of a note name such as "A4", "C#3" or "Eb5"; nothing when it is not one.
std::optional<float> noteFrequency(std::string_view note);

} // namespace engine
