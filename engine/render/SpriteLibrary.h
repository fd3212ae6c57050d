#pragma once
// The named sprites of content/sprites.json: read once, each entry validated; a bad entry is
// reported with the file and its name and skipped, the rest still load.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    /// The game's library, loaded from Content::path("sprites.json") on first use.
    static SpriteLibrary& shared();

    /// Replaces the contents with the file's sprites. False (and a log line) when the file is
    /// missing or not a sprite file; true otherwise, even if some entries were skipped.
    bool loadFile(const std::string& path);
    bool loadText(std::string_view text, const std::string& source);
    /// Adds the file's sprites to those already loaded (the game's extra sprite files for bodies
    /// and levels); same reporting as loadFile.
    bool addFile(const std::string& path);
    /// Adds the file's sprites when a name is first looked up that the library does not have yet
    /// (a run that draws nothing never reads it). A file already added or waiting is not added twice.
    void addFileWhenNeeded(const std::string& path);
    /// Files registered with addFileWhenNeeded and not read yet.
    bool hasPending() const { return !pending_.empty(); }

    /// nullptr when there is no sprite of that name (after reading any files still waiting).
    std::shared_ptr<const Sprite> find(std::string_view name) const;
    /// Adds or replaces one sprite (made in code).
    void add(std::shared_ptr<const Sprite> sprite);
    std::vector<std::string> names() const;
    std::size_t size() const {
        readPending();
        return sprites_.size();
    }
    /// The file the sprites came from (for messages).
    const std::string& source() const { return source_; }

private:
    bool readFile(const std::string& path, std::string& text);
    bool addText(std::string_view text, const std::string& source);
    /// Reads the files waiting to be added (lookups are const; the files are part of the contents).
    void readPending() const;

    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::set<std::string, std::less<>> files_;
    mutable std::vector<std::string> pending_;
    std::string source_ = "sprites.json";
};

} // namespace engine
