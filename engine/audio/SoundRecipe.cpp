/*
 * Turns the JSON text of a recipe into a flat list of layers, or into a list of problems. Reading
 * goes on past a bad field, since the field readers report it and return a fallback; whether a
 * recipe comes out depends on the problem list having grown since entry. Tracks are first read as
 * note events on a step grid and become layers only once the whole recipe has passed, because the
 * expansion divides by the pattern length and needs a tempo. The length is settled last, as it may
 * depend on the finished layers.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/RecipeFields.h"
#include "engine/core/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

// Holds references to parse's arguments, so it must not outlive that call. Nested readers made
// through it all add to the same problem list.
struct Context {
    const std::string& file;
    std::vector<std::string>& problems;
    RecipeFields fields(const json& j, const std::string& path) const { return RecipeFields(j, path, file, problems); }
};

/// What a layer object held besides its values: an instrument may leave out its frequency and
/// duration (notes supply them).
struct LayerRead {
    LayerDef layer;
    // The layer's defaults look just like written values (a duration of 0.1 could be either), so
    // these flags record what the recipe really gave.
    bool hasDuration = false;
    bool hasFrequency = false;
};

// For array elements, which have no key to look up. Callers skip an element that fails and go on
// checking the rest.
bool isObject(const json& j, const std::string& path, const Context& ctx) {
    if (j.is_object()) return true;
    ctx.problems.push_back(ctx.file + ": " + path + ": must be an object");
    return false;
}

// With `instrument` set, a missing duration or frequency is allowed and "start" is not read, so a
// "start" given there is reported by finish() as an unknown field.
LayerRead readLayer(const json& j, const std::string& path, const Context& ctx, bool instrument) {
    LayerRead out;
    LayerDef& l = out.layer;
    RecipeFields f = ctx.fields(j, path);
    if (!f.has("wave")) f.problem(f.at("wave"), "missing (sine, square, saw, triangle or noise)");
    // The position in the list is cast to the enum, so both must keep the same order; the same
    // goes for "curve" and the filter "type". A missing wave falls back to sine after being
    // reported.
    l.wave = static_cast<Waveform>(f.choice("wave", 0, {"sine", "square", "saw", "triangle", "noise"}));
    if (!instrument) l.start = f.number("start", 0, 0, SoundRecipe::kMaxLength);
    out.hasDuration = f.has("duration");
    if (!out.hasDuration && !instrument) f.problem(f.at("duration"), "missing (seconds the sound is held)");
    l.duration = f.number("duration", l.duration, 0.0005f, SoundRecipe::kMaxLength);
    out.hasFrequency = f.has("frequency");
    if (!out.hasFrequency && !instrument && l.wave != Waveform::Noise)
        f.problem(f.at("frequency"), "missing (Hz, a note name, or [from, to])");
    // The lower bound of 1 Hz keeps `from` above zero, which expandTrack needs when it divides by
    // it.
    l.frequency = f.sweep("frequency", l.frequency, 1, 20000);
    l.curve = static_cast<SweepCurve>(f.choice("curve", 0, {"exp", "linear"}));
    l.volume = f.number("volume", 1, 0, 4);
    l.pan = f.number("pan", 0, -1, 1);
    l.duty = f.number("duty", 0.5f, 0.05f, 0.95f);
    // The fallbacks 5 and 0.2 apply once a vibrato object is present, even an empty one; without
    // the object, rate and depth stay 0.
    if (const json* v = f.object("vibrato")) {
        RecipeFields vf = ctx.fields(*v, f.at("vibrato"));
        l.vibratoRate = vf.number("rate", 5, 0, 50);
        l.vibratoDepth = vf.number("depth", 0.2f, 0, 12);
        vf.finish();
    }
    if (const json* v = f.object("envelope")) {
        // Falls back to the envelope's own defaults, so a recipe may give just the attack and keep
        // the other three.
        RecipeFields ef = ctx.fields(*v, f.at("envelope"));
        l.envelope.attack = ef.number("attack", l.envelope.attack, 0, 10);
        l.envelope.decay = ef.number("decay", l.envelope.decay, 0, 10);
        l.envelope.sustain = ef.number("sustain", l.envelope.sustain, 0, 1);
        l.envelope.release = ef.number("release", l.envelope.release, 0, 10);
        ef.finish();
    }
    if (const json* v = f.array("filters")) {
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::string p = f.at("filters") + fmt::format("[{}]", i);
            if (!isObject((*v)[i], p, ctx)) continue;
            RecipeFields ff = ctx.fields((*v)[i], p);
            FilterDef fd;
            // choice() returns its fallback for an absent field without a report, so a required
            // field needs this separate test.
            if (!ff.has("type")) ff.problem(ff.at("type"), "missing (lowpass, highpass or bandpass)");
            fd.type = static_cast<FilterType>(ff.choice("type", 0, {"lowpass", "highpass", "bandpass"}));
            if (!ff.has("cutoff")) ff.problem(ff.at("cutoff"), "missing (Hz or [from, to])");
            fd.cutoff = ff.sweep("cutoff", fd.cutoff, 10, 20000);
            fd.q = ff.number("q", fd.q, 0.1f, 40);
            ff.finish();
            l.filters.push_back(fd);
        }
    }
    if (const json* v = f.array("formants")) {
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::string p = f.at("formants") + fmt::format("[{}]", i);
            if (!isObject((*v)[i], p, ctx)) continue;
            RecipeFields ff = ctx.fields((*v)[i], p);
            FormantDef fd;
            if (!ff.has("frequency")) ff.problem(ff.at("frequency"), "missing (Hz or [from, to])");
            fd.frequency = ff.sweep("frequency", fd.frequency, 50, 12000);
            fd.q = ff.number("q", fd.q, 0.5f, 50);
            fd.gain = ff.number("gain", fd.gain, 0, 4);
            ff.finish();
            l.formants.push_back(fd);
        }
    }
    if (const json* v = f.object("repeat")) {
        RecipeFields rf = ctx.fields(*v, f.at("repeat"));
        // The count includes the first sounding: 3 at an interval of 0.5 s puts the last copy 1 s
        // after the start, before jitter.
        l.repeat.count = rf.integer("count", 1, 1, 256);
        l.repeat.interval = rf.number("interval", 0, 0, 10);
        l.repeat.jitter = rf.number("jitter", 0, 0, 10);
        l.repeat.volumeJitter = rf.number("volumeJitter", 0, 0, 1);
        rf.finish();
    }
    // Must follow the last read of `f`: a field first read below this line would be reported as
    // unknown.
    f.finish();
    return out;
}

/// One note (or chord, or hit) of a pattern: where it starts and how many steps it is held.
struct NoteEvent {
    int step = 0;
    int steps = 1;
    std::vector<float> frequencies;  // empty: the instrument's own pitch ("x")
};

struct Pattern {
    std::vector<NoteEvent> events;
    // Counts rests and holds too: "C4 - . x" has 4 steps but 2 events, C4 at step 0 held for 2 and
    // a hit at step 3.
    int steps = 0;
};

/// Tokens separated by spaces: a note ("C4"), a chord ("C4+E4+G4"), "x" (a hit at the
/// instrument's pitch), "." (rest), "-" (hold the previous note); "|" marks bars for the reader.
Pattern readPattern(const json& v, const std::string& path, const Context& ctx) {
    Pattern out;
    std::string text;
    if (v.is_string()) {
        text = v.get<std::string>();
    } else if (v.is_array() && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) {
        // The added space keeps the last token of one string from joining the first of the next.
        // An empty array also gets here and is reported as empty at the end.
        for (const auto& e : v) text += e.get<std::string>() + " ";
    } else {
        ctx.problems.push_back(ctx.file + ": " + path + ": must be a string or an array of strings");
        return out;
    }
    // What a "-" extends: nothing, the last note, or a bad token (already reported).
    enum class Held { Nothing, Note, Bad } held = Held::Nothing;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        std::size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end == pos) break;
        std::string token = text.substr(pos, end - pos);
        pos = end;
        // Skipped before a step is counted, so a bar takes no time, and a "-" after it still
        // extends the note before it.
        if (token == "|") continue;
        // Counted before the token is judged, so a bad token keeps its place and later messages
        // name the right step.
        int step = out.steps++;
        if (token == ".") {
            held = Held::Nothing;
        } else if (token == "-") {
            // `held` is Note only right after an event was stored or extended, so back() has an
            // event to work on.
            if (held == Held::Note)
                ++out.events.back().steps;
            else if (held == Held::Nothing)
                ctx.problems.push_back(fmt::format("{}: {}: step {}: \"-\" holds nothing (no note before it)", ctx.file,
                                                   path, step + 1));
        } else {
            NoteEvent e{step, 1, {}};
            bool valid = true;
            if (token != "x") {
                std::size_t from = 0;
                // The `<=` gives a trailing plus one more round: "C4+" yields an empty second
                // name, which is reported. Without a further plus, `from` ends up past the size
                // and the loop stops.
                while (from <= token.size()) {
                    std::size_t plus = std::min(token.find('+', from), token.size());
                    std::string name = token.substr(from, plus - from);
                    if (auto f = noteFrequency(name)) {
                        e.frequencies.push_back(*f);
                    } else {
                        valid = false;
                        ctx.problems.push_back(fmt::format("{}: {}: step {}: \"{}\" is not a note, x, . or -", ctx.file,
                                                           path, step + 1, name));
                    }
                    from = plus + 1;
                }
            }
            // One bad name drops the whole chord, and Bad keeps the "-" tokens after it from
            // adding follow-on reports.
            if (valid) out.events.push_back(std::move(e));
            held = valid ? Held::Note : Held::Bad;
        }
    }
    if (out.steps == 0) ctx.problems.push_back(ctx.file + ": " + path + ": is empty");
    return out;
}

struct Track {
    LayerRead instrument;
    Pattern pattern;
    float gate = 1;
};

/// Turns every note of a track into a layer, repeating the pattern to fill the loop.
void expandTrack(const Track& t, int loopSteps, float stepSeconds, std::vector<LayerDef>& layers) {
    const LayerDef& inst = t.instrument.layer;
    // Carries the instrument's sweep over to the notes as a ratio: [880, 440] gives 0.5, so an A4
    // slides from 440 to 220 Hz.
    float ratio = inst.frequency.from > 0 ? inst.frequency.to / inst.frequency.from : 1;
    // Needs a pattern of at least one step that divides loopSteps; parse has checked both. A
    // 16-step pattern in a 64-step loop is laid down 4 times.
    for (int rep = 0; rep < loopSteps / t.pattern.steps; ++rep) {
        for (const NoteEvent& e : t.pattern.events) {
            LayerDef l = inst;
            // Third round of a 16-step pattern, event at step 4, 0.125 s steps: step 36, so 4.5 s.
            l.start = static_cast<float>(rep * t.pattern.steps + e.step) * stepSeconds;
            // A duration written in the instrument wins over both holds and gate. Otherwise 2
            // steps of 0.125 s with a gate of 0.5 sound for 0.125 s.
            if (!t.instrument.hasDuration) l.duration = static_cast<float>(e.steps) * stepSeconds * t.gate;
            if (e.frequencies.empty()) {
                layers.push_back(l);
                continue;
            }
            for (float f : e.frequencies) {
                l.frequency = {f, f * ratio};
                layers.push_back(l);
            }
        }
    }
}

} // namespace

std::optional<float> noteFrequency(std::string_view note) {
    if (note.size() < 2) return std::nullopt;
    // Semitones above C, since octaves start at C while the table is indexed from A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    bool negative = i < note.size() && note[i] == '-';
    if (negative) ++i;
    // Just one digit may remain, so "C#" and "C10" are refused. The size test comes first and
    // keeps note[i] from being read past the end.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return std::nullopt;
    int octave = (note[i] - '0') * (negative ? -1 : 1);
    // "A4" gives 5 * 12 + 9 = 69, the 440 Hz reference, and "C4" gives 60, about 261.6 Hz. "Cb4"
    // falls to 59, the same pitch as "B3".
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::optional<SoundRecipe> SoundRecipe::parse(std::string_view text, const std::string& file,
                                              std::vector<std::string>& problems) {
    // The caller's list may already hold entries, so success is judged by growth, not by
    // emptiness.
    std::size_t before = problems.size();
    std::string parseProblem;
    std::optional<json> parsed = parseJson(text, file, &parseProblem);
    if (!parsed) {
        problems.push_back(parseProblem);
        return std::nullopt;
    }
    json j = std::move(*parsed);
    Context ctx{file, problems};
    if (!j.is_object()) {
        problems.push_back(file + ": must hold a JSON object");
        return std::nullopt;
    }

    SoundRecipe r;
    RecipeFields f = ctx.fields(j, "");
    if (!f.has("version")) f.problem("version", fmt::format("missing (this engine reads version {})", kVersion));
    // Minimum and maximum are equal, so another version is reported as out of range; the returned
    // value is not needed.
    f.integer("version", kVersion, kVersion, kVersion);
    // The default name: "content/sounds/jump.json" gives "jump" unless a "name" string replaces
    // it.
    r.name = std::filesystem::path(file).stem().string();
    if (const json* name = f.get("name")) {
        if (name->is_string())
            r.name = name->get<std::string>();
        else
            f.problem("name", "must be a string");
    }
    r.loop = f.boolean("loop", false);
    r.peak = f.number("peak", r.peak, 0.01f, 1);
    r.seed = static_cast<std::uint32_t>(f.integer("seed", 1, 0, 1 << 30));

    // Zero stands for "no tempo"; a tempo object makes it positive, for example 60 / 120 / 4 =
    // 0.125 s.
    float stepSeconds = 0;
    if (const json* t = f.object("tempo")) {
        RecipeFields tf = ctx.fields(*t, "tempo");
        float bpm = tf.number("bpm", 120, 20, 400);
        int perBeat = tf.integer("stepsPerBeat", 4, 1, 16);
        tf.finish();
        stepSeconds = 60.0f / bpm / static_cast<float>(perBeat);
    }

    if (const json* layers = f.array("layers"))
        for (std::size_t i = 0; i < layers->size(); ++i) {
            std::string p = fmt::format("layers[{}]", i);
            if (isObject((*layers)[i], p, ctx)) r.layers.push_back(readLayer((*layers)[i], p, ctx, false).layer);
        }

    std::vector<Track> tracks;
    if (const json* list = f.array("tracks")) {
        if (stepSeconds == 0) f.problem("tracks", "need a \"tempo\" ({\"bpm\": 120, \"stepsPerBeat\": 4})");
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string p = fmt::format("tracks[{}]", i);
            if (!isObject((*list)[i], p, ctx)) continue;
            RecipeFields tf = ctx.fields((*list)[i], p);
            Track t;
            if (const json* inst = tf.object("instrument"))
                t.instrument = readLayer(*inst, tf.at("instrument"), ctx, true);
            else
                tf.problem(tf.at("instrument"), "missing (a layer without start)");
            if (const json* pat = tf.get("pattern"))
                t.pattern = readPattern(*pat, tf.at("pattern"), ctx);
            else
                tf.problem(tf.at("pattern"), "missing");
            t.gate = tf.number("gate", 1, 0.05f, 1);
            tf.finish();
            // A hit has no pitch of its own, so the instrument must supply one, unless it is
            // noise.
            bool hits = std::any_of(t.pattern.events.begin(), t.pattern.events.end(),
                                    [](const NoteEvent& e) { return e.frequencies.empty(); });
            if (hits && !t.instrument.hasFrequency && t.instrument.layer.wave != Waveform::Noise)
                tf.problem(tf.at("instrument.frequency"), "missing (the pattern has \"x\" hits)");
            tracks.push_back(std::move(t));
        }
    }
    // The fallback 0 lies below the allowed minimum, so 0 later means that no length was given.
    float explicitLength = f.number("length", 0, 0.001f, kMaxLength);
    f.finish();
    if (r.layers.empty() && tracks.empty()) problems.push_back(file + ": layers: a recipe needs at least one layer or track");

    int loopSteps = 0;
    for (const Track& t : tracks) loopSteps = std::max(loopSteps, t.pattern.steps);
    // Patterns of 16 and 64 steps fit together, 24 and 64 do not. Empty patterns are skipped to
    // avoid a modulo by zero; they were reported earlier.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].pattern.steps > 0 && loopSteps % tracks[i].pattern.steps != 0)
            problems.push_back(fmt::format("{}: tracks[{}].pattern: {} steps do not divide the longest track's {}", file,
                                           i, tracks[i].pattern.steps, loopSteps));
    // Nothing below may run on fallback values, so this return comes after the last field check
    // and before the expansion.
    if (problems.size() > before) return std::nullopt;

    for (const Track& t : tracks) expandTrack(t, loopSteps, stepSeconds, r.layers);
    if (explicitLength > 0) {
        r.length = explicitLength;
    } else if (r.loop && !tracks.empty()) {
        // A looped track lasts exactly its grid, 64 steps of 0.125 s being 8 s; adding release
        // tails would put the repeat off the beat.
        r.length = static_cast<float>(loopSteps) * stepSeconds;
    } else {
        for (const LayerDef& l : r.layers) r.length = std::max(r.length, l.end());
    }
    // The field ranges limit single values, not their sum: a start of 20 s with a duration of 15 s
    // passes them and is caught here.
    if (r.length > kMaxLength) {
        problems.push_back(fmt::format("{}: length: {:g} s is longer than the {:g} s a recipe may make", file, r.length,
                                       kMaxLength));
        return std::nullopt;
    }
    return r;
}

} // namespace engine
