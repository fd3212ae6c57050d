#pragma once
// The sprites the level templates draw with (content/templates/levels/LevelSprites.json, in the
// sprite file format), added to the shared sprite library before a level is built.
#include <string>

class LevelSprites {
public:
    static constexpr const char* kFile = "templates/levels/LevelSprites.json";
    /// Adds the level sprites unless the library has them already. False (and a log line) when the
    /// file is missing or malformed; bad entries are reported and skipped.
    static bool ensureLoaded();
    /// A sprite name every level sprite file defines (how ensureLoaded tells they are present).
    static constexpr const char* kProbe = "level/sky";
};
