/*
 * Loads the launch poses and the character skins from two JSON files of the same outer shape. Both
 * loaders go through `readCatalog`, which accepts or refuses a file as a whole, and then run a
 * field table over each list entry. The two lists treat entries differently: a pose without a
 * template is dropped, while a skin keeps its place whatever its fields hold. Trouble is logged,
 * and an unusable file gives an empty result.
 */
#include "game/scenes/PoseCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/log/Debug.h"

using engine::FieldIssues;
using engine::FieldRange;
using engine::FieldTable;
using nlohmann::json;

namespace {

/// The most entries either catalogue may hold.
constexpr std::size_t kMaxEntries = 1000;

// Returns the whole root, not just the list, so that callers can check the other keys too. A
// returned root surely has an array under `list`, which is why the loaders index it without a
// test. Each refusal is logged here before nullopt goes back.
std::optional<json> readCatalog(const char* name, const char* list) {
    const std::string path = engine::Content::path(name);
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    // Two failures share this branch: a file that was read but holds another kind of value gets
    // its own message, otherwise the reader's error is logged.
    if (!root || !root->is_object()) {
        engine::Debug::logError(root ? path + ": not a JSON object" : error);
        return std::nullopt;
    }
    auto version = root->find("version");
    // A missing version is refused like a wrong one, and so is the string "1", which does not
    // equal the number.
    if (version == root->end() || *version != 1) {
        engine::Debug::logError(path + ": unsupported version " + (version == root->end() ? "(none)" : version->dump()) +
                                " (this build reads 1)");
        return std::nullopt;
    }
    auto entries = root->find(list);
    // A list of 1000 entries still passes; 1001 refuses the whole file.
    if (entries == root->end() || !entries->is_array() || entries->size() > kMaxEntries) {
        engine::Debug::logError(path + ": \"" + list + "\" must be a list of at most " + std::to_string(kMaxEntries) + " entries");
        return std::nullopt;
    }
    return root;
}

const FieldTable<PoseEntry>& poseFields() {
    static const FieldTable<PoseEntry> table = [] {
        const FieldRange near = FieldRange::within(100);
        FieldTable<PoseEntry> t;
        t.field("name", &PoseEntry::name)
            .field("title", &PoseEntry::title)
            .custom("template",
                    [](PoseEntry& e, const json& v, FieldIssues& issues) {
                        // Needs a custom reader for its own message; the key "template" fills the
                        // member `ragdoll`. After an error the member keeps its old value.
                        if (!v.is_string()) return issues.error("expected a template name, got " + v.dump());
                        e.ragdoll = v.get<std::string>();
                    })
            .field("start", &PoseEntry::start, near)
            .field("marker", &PoseEntry::marker, near)
            .field("towards", &PoseEntry::towards, FieldRange::within(1));
        return t;
    }();
    return table;
}

const FieldTable<Skins>& skinFields() {
    static const FieldTable<Skins> table = [] {
        FieldTable<Skins> t;
        // The title is checked for its kind but not stored, as the reader leaves the skin
        // untouched.
        t.field("skinName", &Skins::skinName)
            .custom("title", [](Skins&, const json& v, FieldIssues& issues) {
                if (!v.is_string()) issues.error("expected a string, got " + v.dump());
            })
            .custom("bodysprites", [](Skins& skin, const json& v, FieldIssues& issues) {
                // The slot count is fixed by the member, so a longer list is refused before a slot
                // changes. A shorter one leaves the remaining slots as they were. A bad entry
                // costs only its own slot: with the third of three wrong, slots 0 and 1 are filled
                // and the message names entry 2.
                if (!v.is_array() || v.size() > skin.bodysprites.size())
                    return issues.error("expected at most " + std::to_string(skin.bodysprites.size()) + " sprite names");
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (v[i].is_string()) skin.bodysprites[i] = v[i].get<std::string>();
                    else issues.error("entry " + std::to_string(i) + " is not a sprite name");
                }
            });
        return t;
    }();
    return table;
}

} // namespace

PoseCatalog PoseCatalog::load() {
    PoseCatalog catalog;
    std::optional<json> root = readCatalog(kPoses, "poses");
    if (!root) {
        engine::Debug::logError(std::string(kPoses) + ": no usable \"poses\" list; the scene has no ragdoll");
        return catalog;
    }
    const std::string path = engine::Content::path(kPoses);
    // Unknown keys are reported one by one but do not stop the load.
    for (const auto& [key, value] : root->items())
        if (key != "version" && key != "note" && key != "fake" && key != "poses")
            engine::Debug::logError(path + ": unknown field \"" + key + "\"");
    std::string fakeName;
    if (auto fake = root->find("fake"); fake != root->end()) {
        if (fake->is_string()) fakeName = fake->get<std::string>();
        else engine::Debug::logError(path + ": fake: expected a string, got " + fake->dump() + "; the first pose stands in");
    }
    const json& list = (*root)["poses"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        PoseEntry e;
        engine::readFieldTable(poseFields().specs(), path, "poses[" + std::to_string(i) + "]", &e, list[i]);
        // Runs after the fields are read, so a missing or refused title falls back to the name.
        if (e.title.empty()) e.title = e.name;
        // Checked before the pose is stored, so every pose in the result had a known template at
        // load time.
        if (!engine::TemplateLibrary::has(e.ragdoll)) {
            engine::Debug::logError(std::string(kPoses) + ": pose \"" + e.name + "\" has no template \"" + e.ragdoll +
                                    "\"; left out");
            continue;
        }
        // Only the direction counts: (0.5, 0) becomes (1, 0).
        e.towards = e.towards.normalized();
        // The index counts kept poses, not file entries. If entry 0 is left out and entry 1
        // matches, `fake` is 0, not 1. It must be taken before the push. With duplicate names the
        // last match wins, and with none the value stays 0.
        if (e.name == fakeName) catalog.fake = static_cast<int>(catalog.poses.size());
        catalog.poses.push_back(std::move(e));
    }
    return catalog;
}

std::vector<Skins> PoseCatalog::loadSkins() {
    std::vector<Skins> out;
    std::optional<json> root = readCatalog(kSkins, "skins");
    if (!root) return out;
    const std::string path = engine::Content::path(kSkins);
    if (std::string key = engine::unknownKey(*root, {"version", "note", "skins"}); !key.empty())
        engine::Debug::logError(path + ": unknown field \"" + key + "\"");
    const json& list = (*root)["skins"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Skins skin;
        engine::readFieldTable(skinFields().specs(), path, "skins[" + std::to_string(i) + "]", &skin, list[i]);
        // Appended even when fields were refused. Dropping an entry would shift the number of
        // every skin after it.
        out.push_back(std::move(skin));
    }
    return out;
}
