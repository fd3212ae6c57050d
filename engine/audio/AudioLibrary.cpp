/*
 * Finds sounds by name and keeps one shared clip per name. A lookup goes to the cache first, then
 * to the sounds folder, where a recipe is parsed and wrapped in a clip that renders later, and a
 * sample file is loaded directly. The outcome is cached even when it is null, so a broken file is
 * read and logged once. Preloading goes through the same lookup, so it fills the same cache.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Content.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Names are content names, never paths: nothing that could leave the sounds folder.
bool validName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// An open that fails leaves the stream in a failed state, which the check after the copy catches.
// An empty file passes that check and is left to the recipe parser to judge.
std::shared_ptr<AudioClip> fromRecipeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        Debug::logError(path + ": cannot read the file");
        return nullptr;
    }
    return AudioLibrary::synthesize(text.str(), path);
}

} // namespace

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& AudioLibrary::cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> c;
    return c;
}

std::shared_ptr<AudioClip> AudioLibrary::synthesize(std::string_view recipeText, const std::string& file) {
    std::vector<std::string> problems;
    auto recipe = SoundRecipe::parse(recipeText, file, problems);
    if (!recipe) {
        for (const std::string& p : problems) Debug::logError("sound recipe " + p);
        return nullptr;
    }
    // Validated now, so a bad recipe is reported where it is asked for; rendered when first heard.
    const int frames = Synthesizer::frames(*recipe);
    // The frame count and the name are taken before the recipe is moved into the lambda, since
    // after the move its contents can't be relied on. The lambda owns the recipe, so the clip can
    // render long after the recipe text is gone.
    std::string name = recipe->name;
    return std::make_shared<AudioClip>(std::move(name), frames,
                                       [r = std::move(*recipe)] { return Synthesizer::render(r); });
}

std::shared_ptr<AudioClip> AudioLibrary::get(const std::string& name) {
    auto& c = cache();
    // A hit may hold nullptr, which means an earlier lookup of this name failed.
    if (auto it = c.find(name); it != c.end()) return it->second;
    if (!validName(name)) {
        Debug::logError("audio: \"" + name + "\" is not a sound name (letters, digits, _ and - only)");
        return nullptr;
    }
    const std::string base = Content::path("sounds/" + name);
    std::shared_ptr<AudioClip> clip;
    std::error_code ec;
    // The order of the tests sets the priority: with hit.json, hit.wav and hit.ogg side by side,
    // the recipe wins, then the .wav. The error_code overloads make a failed file query read as
    // "no such file" instead of throwing.
    if (fs::is_regular_file(base + ".json", ec)) {
        clip = fromRecipeFile(base + ".json");
    } else if (fs::is_regular_file(base + ".wav", ec) || fs::is_regular_file(base + ".ogg", ec)) {
        std::string error;
        clip = AudioClip::load(fs::is_regular_file(base + ".wav", ec) ? base + ".wav" : base + ".ogg", &error);
        if (!clip) Debug::logError("audio: " + error);
    } else {
        Debug::logError("audio: no sound " + name + " (looked for " + base + ".json, .wav and .ogg)");
    }
    c.emplace(name, clip);
    return clip;
}

AudioLibrary::Report AudioLibrary::preloadAll() {
    Report report;
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Content::path("sounds"), ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".json" || ext == ".wav" || ext == ".ogg") names.push_back(entry.path().stem().string());
    }
    // Files that share a stem are one sound: hit.json and hit.wav both give "hit". unique drops
    // only neighbouring duplicates, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        if (auto clip = get(name)) {
            // Asking for the samples does the rendering now, inside the measured time, rather than
            // when the sound is first heard.
            clip->samples();
            ++report.clips;
            report.audioSeconds += clip->length();
        } else {
            ++report.failed;
        }
    }
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    Debug::log(fmt::format("audio: {} sounds ready ({:.1f} s of sound) in {:.1f} ms{}", report.clips,
                           report.audioSeconds, report.milliseconds,
                           report.failed ? fmt::format(", {} broken", report.failed) : std::string()));
    return report;
}

// Drops only the library's references: a clip still held by a source or a playing voice lives on.
// Names that failed before are looked up on disk again at the next get.
void AudioLibrary::clear() { cache().clear(); }

} // namespace engine
