/*
 * Keeps sprites by name, parsed from JSON files or text or added directly. Loading replaces the
 * contents, while adding merges into them, a later sprite replacing an earlier one of the same
 * name. Files can also be queued and are then read when a lookup misses or the names are listed.
 * Problems are logged, and one bad sprite does not stop the rest.
 */
#include "engine/render/SpriteLibrary.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteParser.h"

namespace engine {

// Loaded once, on the first call. If the file cannot be read, the library is still returned, just
// empty.
SpriteLibrary& SpriteLibrary::shared() {
    static SpriteLibrary library = [] {
        SpriteLibrary l;
        l.loadFile(Content::path("sprites.json"));
        return l;
    }();
    return library;
}

bool SpriteLibrary::readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::logError(path + ": cannot read the sprite file; its sprites will not be drawn");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// A failed read also drops the old sprites, so the contents always belong to source_.
bool SpriteLibrary::loadFile(const std::string& path) {
    files_.clear();
    pending_.clear();
    std::string text;
    if (!readFile(path, text)) {
        sprites_.clear();
        source_ = path;
        return false;
    }
    return loadText(text, path);
}

bool SpriteLibrary::addFile(const std::string& path) {
    // Unqueued first, or a later lookup would read the file a second time.
    std::erase(pending_, path);
    files_.insert(path);
    std::string text;
    return readFile(path, text) && addText(text, path);
}

void SpriteLibrary::addFileWhenNeeded(const std::string& path) {
    // A path already added or queued is ignored.
    if (files_.insert(path).second) pending_.push_back(path);
}

void SpriteLibrary::readPending() const {
    // Adding is const only from the outside: a lookup may complete the contents it stands for.
    auto& self = const_cast<SpriteLibrary&>(*this);
    while (!pending_.empty()) {
        std::string path = pending_.front();
        // Removed before reading, so a file that fails is reported once and not retried on every
        // miss.
        pending_.erase(pending_.begin());
        std::string text;
        if (self.readFile(path, text)) self.addText(text, path);
    }
}

bool SpriteLibrary::loadText(std::string_view text, const std::string& source) {
    // Cleared before parsing: text that fails to parse leaves the library empty.
    sprites_.clear();
    files_.clear();
    pending_.clear();
    source_ = source;
    return addText(text, source);
}

bool SpriteLibrary::addText(std::string_view text, const std::string& source) {
    std::string problem;
    std::optional<nlohmann::json> parsed = parseJson(text, source, &problem);
    if (!parsed) {
        Debug::logError(problem + "; no sprites loaded");
        return false;
    }
    const nlohmann::json& root = *parsed;
    // A root that is not an object takes the same error path as a missing list.
    auto list = root.is_object() ? root.find("sprites") : root.end();
    if (list == root.end() || !list->is_object()) {
        Debug::logError(source + ": expected {\"version\": 1, \"sprites\": {name: definition, ...}}");
        return false;
    }
    if (std::string key = unknownKey(root, {"version", "sprites"}); !key.empty())
        Debug::logError(source + ": unknown field \"" + key + "\" (ignored)");
    if (auto v = root.find("version"); v != root.end() && (!v->is_number_integer() || v->get<std::int64_t>() != 1))
        Debug::logError(source + ": unsupported version " + v->dump() + "; reading it as version 1");
    for (const auto& [name, definition] : list->items()) {
        std::string error;
        if (auto sprite = parseSprite(name, definition, error))
            sprites_[name] = std::move(sprite);
        else
            Debug::logError(source + ": sprite \"" + name + "\": " + error + "; skipped");
    }
    // True even when sprites were skipped; a skipped one leaves an earlier sprite of that name in
    // place.
    return true;
}

std::shared_ptr<const Sprite> SpriteLibrary::find(std::string_view name) const {
    auto it = sprites_.find(name);
    // A hit leaves the queue unread, so a queued file that redefines the name takes effect only
    // after some miss or a call to names().
    if (it == sprites_.end() && !pending_.empty()) {
        readPending();
        it = sprites_.find(name);
    }
    return it == sprites_.end() ? nullptr : it->second;
}

void SpriteLibrary::add(std::shared_ptr<const Sprite> sprite) {
    if (sprite) sprites_[sprite->name] = std::move(sprite);
}

std::vector<std::string> SpriteLibrary::names() const {
    readPending();
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}

} // namespace engine
