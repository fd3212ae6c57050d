/*
 * Mixes a recipe down to stereo samples: each repeat of a layer is rendered as a mono voice,
 * panned, and added into two float buffers, and one scale at the end brings the loudest sample to
 * the recipe's peak. A voice runs in short blocks through oscillator, filters and envelope, in
 * that order. Phases, sweeps and filter memory are built anew for each voice, while the random
 * generator is shared by the repeats of a layer. Random numbers must be drawn in a fixed order,
 * since one more or one fewer shifts all later jitter and noise of that layer.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;
// Samples rendered at a time; swept filters and vibrato move once a block (inaudible steps).
constexpr int kBlock = 32;

/// xorshift32: small, fast, and the same sequence everywhere.
class Rng {
public:
    // Zero is the one state xorshift can't leave: every draw would be 0. From a nonzero seed the
    // state never becomes zero.
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x6d2b79f5u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// [0, 1)
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    /// [-1, 1)
    float signedUnit() { return unit() * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
};

/// A value swept over `samples` samples, stepped without a pow or divide per sample.
class Ramp {
public:
    // The step is worked out so that `samples` advances lead from `from` to `to`. From 100 to 400
    // in 2 samples, exponential multiplies by 2 (100, 200, 400) and linear adds 150 (100, 250,
    // 400).
    Ramp(Sweep s, SweepCurve curve, int samples) : value_(s.from), exponential_(curve == SweepCurve::Exponential) {
        double n = std::max(1, samples);
        // A constant ratio can't reach or cross zero, so a sweep with an end at or below zero runs
        // linearly instead.
        if (exponential_ && s.from > 0 && s.to > 0)
            step_ = static_cast<float>(std::pow(static_cast<double>(s.to) / s.from, 1.0 / n));
        else {
            exponential_ = false;
            step_ = static_cast<float>((s.to - s.from) / n);
        }
        moving_ = s.from != s.to;
    }
    float value() const { return value_; }
    bool moving() const { return moving_; }
    void advance() {
        if (!moving_) return;
        value_ = exponential_ ? value_ * step_ : value_ + step_;
    }
    // Repeats the single step, so a cutoff moved by blocks takes the same values as one moved
    // sample by sample.
    void advance(int n) {
        for (int i = 0; i < n; ++i) advance();
    }

private:
    float value_;
    float step_ = 0;
    bool exponential_;
    bool moving_ = false;
};

/// RBJ biquad in transposed direct form II.
class Biquad {
public:
    // Replaces the coefficients but keeps z1_ and z2_, so a swept filter can be retuned in the
    // middle of a sound without its memory being reset. `q` is a divisor and must be above zero.
    void set(FilterType type, float frequency, float q) {
        // Keeps the cutoff below half the sample rate, where the formulas stop holding: at 44.1
        // kHz the top is 19845 Hz.
        float f = std::clamp(frequency, 10.0f, kRate * 0.45f);
        float w = kTwoPi * f / kRate;
        float cw = std::cos(w);
        float alpha = std::sin(w) / (2.0f * q);
        float a0 = 1.0f + alpha;
        switch (type) {
        case FilterType::LowPass:
            b0_ = b2_ = (1.0f - cw) * 0.5f / a0;
            b1_ = (1.0f - cw) / a0;
            break;
        case FilterType::HighPass:
            b0_ = b2_ = (1.0f + cw) * 0.5f / a0;
            b1_ = -(1.0f + cw) / a0;
            break;
        // The gain at the centre frequency is 1 whatever the q, so a formant's own gain is its
        // level at the peak.
        case FilterType::BandPass:
            b0_ = alpha / a0;
            b1_ = 0;
            b2_ = -alpha / a0;
            break;
        }
        a1_ = -2.0f * cw / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float process(float x) {
        float y = b0_ * x + z1_;
        // z1_ has to be updated first, because it needs the z2_ left by the previous sample.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

/// Smooths the jumps of square and saw waves (less aliasing buzz on high notes).
float polyBlep(float t, float dt) {
    // Just after the jump the correction climbs from -1 to 0 within one phase step; just before
    // it, the branch below climbs from 0 to 1. With dt 0.1, t 0.05 gives -0.25 and t 0.95 gives
    // 0.25. Subtracted from a saw, this makes both sides of the jump meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

/// The envelope's level sample by sample, with every division done once.
class EnvelopeShape {
public:
    EnvelopeShape(const Envelope& e, float gate)
        : attack_(e.attack * kRate), decayEnd_(attack_ + e.decay * kRate), gate_(gate * kRate),
          invAttack_(inverseLength(attack_)), invDecay_(inverseLength(e.decay * kRate)),
          invRelease_(inverseLength(e.release * kRate)), sustain_(e.sustain) {
        // The release starts from the level reached when the gate closes, so a gate shorter than
        // the attack causes no jump: with a 100-sample attack and a 50-sample gate it falls from
        // 0.5.
        gateLevel_ = inGate(gate_);
    }
    float at(float sample) const {
        if (sample < gate_) return inGate(sample);
        float x = 1.0f - (sample - gate_) * invRelease_;
        // A release under one sample has inverse 0, which would leave x at 1 and the note sounding
        // on, so it is silenced here. The cube drops fast and then tails off: halfway through, 1/8
        // of the gate level is left.
        return invRelease_ == 0 || x <= 0 ? 0 : gateLevel_ * x * x * x;
    }

private:
    // A stage shorter than one sample is a step: its inverse would overflow to infinity (1e-45 s)
    // and turn the first sample into 0 * inf = NaN.
    static float inverseLength(float samples) { return samples >= 1.0f ? 1.0f / samples : 0.0f; }

    float inGate(float sample) const {
        if (sample < attack_) return sample * invAttack_;
        if (sample < decayEnd_) {
            // Falls from 1 to the sustain level along a cube: with sustain 0.2, the middle of the
            // decay is at 0.2 + 0.8 * 0.125 = 0.3.
            float x = 1.0f - (sample - attack_) * invDecay_;
            return sustain_ + (1.0f - sustain_) * x * x * x;
        }
        return sustain_;
    }
    // Members are initialised in this order, and decayEnd_ and the inverses are computed from
    // attack_, so attack_ must stay first.
    float attack_, decayEnd_, gate_, invAttack_, invDecay_, invRelease_, sustain_;
    float gateLevel_ = 0;
};

/// One period of a sine, looked up with linear interpolation: a fifth of the cost of std::sin.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // Fills one entry past the period, so that interpolating from the last index, 4095, still
        // has a right-hand neighbour.
        for (int i = 0; i <= kSize; ++i) table_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * 3.141592653589793 * i / kSize));
    }
    /// `phase` in [0, 1).
    float at(float phase) const {
        float pos = phase * kSize;
        auto i = static_cast<std::size_t>(pos);
        float t = pos - static_cast<float>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * t;
    }

private:
    float table_[kSize + 1];
};

// Built on the first call and shared by all later voices.
const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

/// A layer's filters, run a block at a time: the serial chain, then the formants summed.
class Filters {
public:
    Filters(const LayerDef& l, int samples) {
        for (const FilterDef& f : l.filters)
            serial_.push_back({{}, Ramp(f.cutoff, SweepCurve::Exponential, samples), f.type, f.q, 1});
        for (const FormantDef& f : l.formants)
            parallel_.push_back({{}, Ramp(f.frequency, SweepCurve::Exponential, samples), FilterType::BandPass, f.q, f.gain});
        // Sets every stage once, because process() later retunes just those whose cutoff moves; a
        // fixed filter keeps these coefficients for the whole voice.
        for (auto* stages : {&serial_, &parallel_})
            for (Stage& s : *stages) s.biquad.set(s.type, s.cutoff.value(), s.q);
    }
    /// Filters `block` in place, then moves swept cutoffs on by its length.
    void process(float* block, int n) {
        for (Stage& s : serial_)
            for (int j = 0; j < n; ++j) block[j] = s.biquad.process(block[j]);
        if (!parallel_.empty()) {
            // Each formant must hear the same input, the output of the serial chain, so results
            // gather here and replace the block at the end. `n` may not exceed kBlock.
            float sum[kBlock] = {};
            for (Stage& s : parallel_)
                for (int j = 0; j < n; ++j) sum[j] += s.gain * s.biquad.process(block[j]);
            std::copy(sum, sum + n, block);
        }
        for (auto* stages : {&serial_, &parallel_})
            for (Stage& s : *stages)
                if (s.cutoff.moving()) {
                    s.cutoff.advance(n);
                    s.biquad.set(s.type, s.cutoff.value(), s.q);
                }
    }

private:
    // The constructor fills the fields by position, so their order must match its braces.
    struct Stage {
        Biquad biquad;
        Ramp cutoff;
        FilterType type;
        float q;
        float gain;
    };
    std::vector<Stage> serial_;
    std::vector<Stage> parallel_;
};

struct Oscillator {
    Ramp frequency;
    float phase = 0;
    float vibrato = 1;
    float duty = 0.5f;

    /// Fills `block` with the waveform W; the switch on the wave stays out of the sample loop.
    template <Waveform W>
    void fill(float* block, int n, Rng& rng, const SineTable& sine) {
        for (int j = 0; j < n; ++j) {
            // The share of a period covered by one sample: 441 Hz at 44.1 kHz gives 0.01. The cap
            // at 0.5 is half the sample rate, and it lets a single subtraction below bring the
            // phase back under 1.
            const float dt = std::min(frequency.value() * vibrato * (1.0f / kRate), 0.5f);
            frequency.advance();
            float s;
            if constexpr (W == Waveform::Sine) {
                s = sine.at(phase);
            } else if constexpr (W == Waveform::Square) {
                // The phase counted from the falling edge, so it is 0 when `phase` equals `duty`.
                // The rising edge at phase 0 gets its correction added, the falling one
                // subtracted.
                float shifted = phase + 1.0f - duty;
                if (shifted >= 1) shifted -= 1;
                s = (phase < duty ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(shifted, dt);
            } else if constexpr (W == Waveform::Saw) {
                s = 2.0f * phase - 1.0f - polyBlep(phase, dt);
            } else if constexpr (W == Waveform::Triangle) {
                // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it
                // needs no polyBlep.
                s = 1.0f - 4.0f * std::fabs(phase - 0.5f);
            } else {
                s = rng.signedUnit();
            }
            block[j] = s;
            phase += dt;
            if (phase >= 1) phase -= 1;
        }
    }
    void fill(Waveform w, float* block, int n, Rng& rng, const SineTable& sine) {
        switch (w) {
        case Waveform::Sine: fill<Waveform::Sine>(block, n, rng, sine); break;
        case Waveform::Square: fill<Waveform::Square>(block, n, rng, sine); break;
        case Waveform::Saw: fill<Waveform::Saw>(block, n, rng, sine); break;
        case Waveform::Triangle: fill<Waveform::Triangle>(block, n, rng, sine); break;
        case Waveform::Noise: fill<Waveform::Noise>(block, n, rng, sine); break;
        }
    }
};

/// One sounding of a layer, mono, `out` sized to its length.
void renderVoice(const LayerDef& l, Rng& rng, float volume, std::vector<float>& out) {
    // At least one sample, even for a layer of no length.
    const int n = std::max(1, static_cast<int>(std::ceil(l.length() * kRate)));
    out.assign(static_cast<std::size_t>(n), 0.0f);
    Oscillator osc{Ramp(l.frequency, l.curve, n)};
    osc.duty = l.duty;
    Filters filters(l, n);
    const EnvelopeShape envelope(l.envelope, l.duration);
    const SineTable& sine = sineTable();
    float vibratoPhase = 0;
    const float vibratoStep = l.vibratoRate / kRate * kBlock;
    float block[kBlock];
    for (int at = 0; at < n; at += kBlock) {
        const int m = std::min(kBlock, n - at);
        // Vibrato is slow (a few Hz): its factor is refreshed once a block.
        if (l.vibratoDepth > 0) {
            // The depth is in semitones: a depth of 1 swings the frequency by a factor of up to
            // 2^(1/12), about 1.059, either way.
            osc.vibrato = std::exp2(l.vibratoDepth / 12.0f * sine.at(vibratoPhase));
            vibratoPhase += vibratoStep;
            vibratoPhase -= std::floor(vibratoPhase);
        }
        osc.fill(l.wave, block, m, rng, sine);
        filters.process(block, m);
        float* dst = out.data() + at;
        for (int j = 0; j < m; ++j) dst[j] = block[j] * envelope.at(static_cast<float>(at + j)) * volume;
    }
}

} // namespace

// Never less than 1, which render() relies on when it takes a start position modulo the frame
// count.
int Synthesizer::frames(const SoundRecipe& recipe) {
    return static_cast<int>(std::max(1L, std::lround(recipe.length * kRate)));
}

std::vector<std::int16_t> Synthesizer::render(const SoundRecipe& recipe) {
    const auto frames = static_cast<std::size_t>(Synthesizer::frames(recipe));
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    std::vector<float> voice;
    for (std::size_t li = 0; li < recipe.layers.size(); ++li) {
        const LayerDef& l = recipe.layers[li];
        // Each layer has its own random sequence, set by the seed and its index, so changing one
        // layer's repeats leaves the noise of the others alone. Moving a layer in the list changes
        // its sequence.
        Rng rng(recipe.seed * 0x9e3779b9u + static_cast<std::uint32_t>(li) * 0x85ebca6bu + 1u);
        // Maps pan -1..1 to an angle of 0..90 degrees. The squares of the two gains add up to 1,
        // so loudness holds across the pan; the centre gives about 0.707 on each side.
        float angle = (l.pan + 1.0f) * 0.25f * 3.14159265f;
        float gl = std::cos(angle), gr = std::sin(angle);
        for (int k = 0; k < l.repeat.count; ++k) {
            // Both jitter numbers are drawn even when the jitter is zero, so turning jitter on or
            // off doesn't change the noise that follows.
            float start = l.start + static_cast<float>(k) * l.repeat.interval + l.repeat.jitter * rng.unit();
            float volume = l.volume * (1.0f - l.repeat.volumeJitter * rng.unit());
            renderVoice(l, rng, volume, voice);
            // A loop's tails ring on at its start, so its seam is inaudible; anything else is cut.
            std::size_t at = static_cast<std::size_t>(std::lround(start * kRate));
            if (recipe.loop) at %= frames;
            // Copies in runs that end at the buffer's end. In a loop of 1000 frames, a 300-sample
            // voice at 900 fills 900..999, then 0..199; a voice longer than the loop goes round
            // again. Without a loop, `at = frames` ends it after one run.
            for (std::size_t done = 0; done < voice.size() && at < frames;) {
                std::size_t run = std::min(voice.size() - done, frames - at);
                const float* src = voice.data() + done;
                float* l0 = left.data() + at;
                float* r0 = right.data() + at;
                for (std::size_t i = 0; i < run; ++i) {
                    l0[i] += src[i] * gl;
                    r0[i] += src[i] * gr;
                }
                done += run;
                at = recipe.loop ? 0 : frames;
            }
        }
    }

    float loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) loudest = std::max({loudest, std::fabs(left[i]), std::fabs(right[i])});
    // One scale for both channels keeps the stereo balance. A silent mix gets 0 instead of a
    // division by zero.
    float scale = loudest > 0 ? recipe.peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(frames * 2);
    auto toSample = [scale](float v) {
        float x = v * scale;
        if (!std::isfinite(x)) return std::int16_t{0};  // never hand a NaN to the integer conversion
        x = std::clamp(x, -32767.0f, 32767.0f);
        // The cast cuts towards zero, so half a unit is added away from zero first: 2.6 becomes 3
        // and -2.6 becomes -3. At the limit, 32767.5 is still cut to 32767.
        return static_cast<std::int16_t>(x + (x >= 0 ? 0.5f : -0.5f));
    };
    for (std::size_t i = 0; i < frames; ++i) {
        pcm[2 * i] = toSample(left[i]);
        pcm[2 * i + 1] = toSample(right[i]);
    }
    return pcm;
}

} // namespace engine
