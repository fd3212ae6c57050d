#include "game/scenes/PoseCatalog.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/log/Debug.h"

using nlohmann::json;
namespace fields = engine::fields;

namespace {

json readJson(const std::string& name) {
    std::ifstream in(engine::Content::path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json root = json::parse(text.str(), nullptr, false);
    if (!in || !root.is_object()) {
        engine::Debug::logError(engine::Content::path(name) + ": missing or not a JSON object");
        return json::object();
    }
    return root;
}

} // namespace

PoseCatalog PoseCatalog::load() {
    PoseCatalog catalog;
    json root = readJson(kPoses);
    auto list = root.find("poses");
    if (list == root.end() || !list->is_array()) {
        engine::Debug::logError(std::string(kPoses) + ": no \"poses\" list; the scene has no ragdoll");
        return catalog;
    }
    std::string fakeName = fields::getString(root, "fake");
    for (const json& p : *list) {
        PoseEntry e;
        e.name = fields::getString(p, "name");
        e.title = fields::getString(p, "title", e.name);
        e.ragdoll = fields::getString(p, "template");
        if (!engine::TemplateLibrary::has(e.ragdoll)) {
            engine::Debug::logError(std::string(kPoses) + ": pose \"" + e.name + "\" has no template \"" + e.ragdoll +
                                    "\"; left out");
            continue;
        }
        e.start = fields::getVector2(p, "start", {});
        e.marker = fields::getVector2(p, "marker", {});
        e.towards = fields::getVector2(p, "towards", {1, 0}).normalized();
        if (e.name == fakeName) catalog.fake = static_cast<int>(catalog.poses.size());
        catalog.poses.push_back(std::move(e));
    }
    return catalog;
}

std::vector<Skins> PoseCatalog::loadSkins() {
    std::vector<Skins> out;
    json root = readJson(kSkins);
    auto list = root.find("skins");
    if (list == root.end() || !list->is_array()) return out;
    for (const json& s : *list) {
        Skins skin;
        skin.skinName = fields::getString(s, "skinName");
        auto sprites = s.find("bodysprites");
        if (sprites != s.end() && sprites->is_array())
            for (size_t i = 0; i < skin.bodysprites.size() && i < sprites->size(); ++i)
                if ((*sprites)[i].is_string()) skin.bodysprites[i] = (*sprites)[i].get<std::string>();
        out.push_back(std::move(skin));
    }
    return out;
}
