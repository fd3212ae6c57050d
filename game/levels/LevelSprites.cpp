#include "game/levels/LevelSprites.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteParser.h"

using engine::Debug;

bool LevelSprites::ensureLoaded() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::shared();
    if (library.find(kProbe)) return true;
    const std::string path = engine::Content::path(kFile);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    auto list = root.is_object() ? root.find("sprites") : root.end();
    if (!in || list == root.end() || !list->is_object()) {
        Debug::logError(path + ": no level sprites (expected {\"version\": 1, \"sprites\": {...}}); levels draw nothing");
        return false;
    }
    for (const auto& [name, definition] : list->items()) {
        std::string error;
        if (auto sprite = engine::parseSprite(name, definition, error))
            library.add(std::move(sprite));
        else
            Debug::logError(path + ": sprite \"" + name + "\": " + error + "; skipped");
    }
    return true;
}
