#pragma once
// Sounds by name from content/sounds: <name>.json is a recipe, read and checked on first use and
// synthesized when first heard (or all at once by preloadAll), else <name>.wav or <name>.ogg is
// decoded. Kept for the process.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

class AudioLibrary {
public:
    /// The clip, or nullptr after one log line naming the file and the problem (not repeated).
    static std::shared_ptr<AudioClip> get(const std::string& name);

    struct Report {
        int clips = 0;
        int failed = 0;
        double audioSeconds = 0;
        double milliseconds = 0;
    };
    /// Makes every sound of the folder now and logs the count and what it cost.
    static Report preloadAll();

    /// Parses and validates recipe text into a clip that renders on first use; nullptr after
    /// logging each problem as "<file>: <field>: <problem>".
    static std::shared_ptr<AudioClip> synthesize(std::string_view recipeText, const std::string& file);

    static void clear();

private:
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& cache();
};

} // namespace engine
