#include "game/ragdoll/RagdollSprites.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteParser.h"

bool RagdollSprites::ensureLoaded() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::shared();
    if (library.find(kProbe)) return true;
    const std::string path = engine::Content::path(kFile);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    auto list = root.is_object() ? root.find("sprites") : root.end();
    if (!in || list == root.end() || !list->is_object()) {
        engine::Debug::logError(path + ": no ragdoll sprites (expected {\"version\": 1, \"sprites\": {...}}); "
                                       "the body draws nothing");
        return false;
    }
    for (const auto& [name, definition] : list->items()) {
        std::string error;
        if (auto sprite = engine::parseSprite(name, definition, error))
            library.add(std::move(sprite));
        else
            engine::Debug::logError(path + ": sprite \"" + name + "\": " + error + "; skipped");
    }
    return true;
}
