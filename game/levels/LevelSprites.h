#pragma once
// The sprites the level templates draw with (content/templates/levels/LevelSprites.json, in the
// sprite file format), added to the shared sprite library when a level sprite is first wanted.
#include <string>

class LevelSprites {
public:
    static constexpr const char* kFile = "templates/levels/LevelSprites.json";
    /// Registers the level sprites with the shared library, which reads them when one is first
    /// looked up (a run that draws nothing never does); bad entries are then reported and skipped.
    static void ensureLoaded();
};
