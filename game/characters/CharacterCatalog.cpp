/*
 * Reads the two catalogue files into checked lists and turns a given name or number into a
 * character key. load passes each file through readList, which vets the top level, then fills one
 * record per element from a field table and drops those the body cannot wear. The files are
 * handled independently, so a failure in one leaves the other's list intact.
 * PlayerMovement::skinIndexFor decides what counts as wearable throughout.
 */
#include "game/characters/CharacterCatalog.h"

#include <charconv>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/scenes/PoseCatalog.h"

using engine::FieldTable;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxEntries = 256;
constexpr double kMaxPrice = 1e9;

// Built once on first use and shared afterwards. The price range starts at -1, the value for a
// character that is not sold.
const FieldTable<ITEM_CHARACTER>& characterFields() {
    static const FieldTable<ITEM_CHARACTER> table = [] {
        FieldTable<ITEM_CHARACTER> t;
        t.field("name", &ITEM_CHARACTER::name)
            .field("price", &ITEM_CHARACTER::price, {-1, kMaxPrice})
            .field("videos", &ITEM_CHARACTER::isUnlockByVideo)
            .field("notice", &ITEM_CHARACTER::notice);
        return t;
    }();
    return table;
}

const FieldTable<AvatarEntry>& avatarFields() {
    static const FieldTable<AvatarEntry> table = [] {
        FieldTable<AvatarEntry> t;
        t.field("character", &AvatarEntry::character).field("price", &AvatarEntry::price, {0, kMaxPrice});
        return t;
    }();
    return table;
}

/// The file's list `list` when the file is a version-1 object holding only `allowed` keys.
std::optional<json> readList(const char* file, const char* list, std::initializer_list<const char*> allowed) {
    const std::string path = engine::Content::path(file);
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    if (!root || !root->is_object()) {
        engine::Debug::logError(root ? path + ": not a JSON object" : error);
        return std::nullopt;
    }
    // A missing version is refused the same way as a wrong one.
    if (auto v = root->find("version"); v == root->end() || *v != 1) {
        engine::Debug::logError(path + ": unsupported version (this build reads 1)");
        return std::nullopt;
    }
    // Unknown top-level keys are only logged; the file is still used.
    for (const auto& [key, value] : root->items()) {
        bool known = key == "version" || key == list;
        for (const char* a : allowed) known = known || key == a;
        if (!known) engine::Debug::logError(path + ": unknown field \"" + key + "\"");
    }
    auto entries = root->find(list);
    // After this check callers can index the list directly. 256 entries pass; 257 refuse the whole
    // file rather than cutting it short.
    if (entries == root->end() || !entries->is_array() || entries->size() > kMaxEntries) {
        engine::Debug::logError(path + ": \"" + list + "\" must be a list of at most " + std::to_string(kMaxEntries) +
                                " entries");
        return std::nullopt;
    }
    // The whole object is returned, not just the list, so load can also read picturePose beside
    // it.
    return root;
}

bool dressable(const std::string& key) { return key.empty() || PlayerMovement::skinIndexFor(key) >= 0; }

} // namespace

CharacterCatalog CharacterCatalog::load() {
    CharacterCatalog out;
    if (std::optional<json> root = readList(kFile, "characters", {"picturePose"})) {
        const std::string path = engine::Content::path(kFile);
        if (auto pose = root->find("picturePose"); pose != root->end()) {
            if (pose->is_string()) out.picturePose = *pose;
            else engine::Debug::logError(path + ": picturePose: expected a string, got " + pose->dump() + "; the default stays");
        }
        std::set<std::string> seen;
        const json& list = (*root)["characters"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            ITEM_CHARACTER item;
            const std::string where = "characters[" + std::to_string(i) + "]";
            engine::readFieldTable(characterFields().specs(), path, where, &item, list[i]);
            // The wearable test comes first, so an unwearable name never enters seen and a repeat
            // of it gets the same message. If a wearable "A" is listed twice, the first insert
            // succeeds and the second is reported as a duplicate. The empty key is tracked too, so
            // the default character can appear once.
            if (!dressable(item.name) || !seen.insert(item.name).second) {
                engine::Debug::logError(path + ": " + where + ": \"" + item.name +
                                        (dressable(item.name) ? "\" is listed twice" : "\" is not a character the body can wear") +
                                        "; left out");
                continue;
            }
            if (item.price < 0 && item.notice.empty()) item.notice = "NOT FOR SALE";
            out.characters.push_back(std::move(item));
        }
    }
    if (std::optional<json> root = readList(kAvatars, "avatars", {})) {
        const std::string path = engine::Content::path(kAvatars);
        const json& list = (*root)["avatars"];
        // Unlike characters, the same head may appear in several avatars. A skipped entry leaves
        // no gap: if element 1 is dropped, element 2 lands at index 1.
        for (std::size_t i = 0; i < list.size(); ++i) {
            AvatarEntry avatar;
            const std::string where = "avatars[" + std::to_string(i) + "]";
            engine::readFieldTable(avatarFields().specs(), path, where, &avatar, list[i]);
            if (!dressable(avatar.character)) {
                engine::Debug::logError(path + ": " + where + ": \"" + avatar.character +
                                        "\" is not a character the body can wear; left out");
                continue;
            }
            out.avatars.push_back(std::move(avatar));
        }
    }
    return out;
}

std::optional<std::string> CharacterCatalog::resolve(const std::string& nameOrIndex) {
    if (PlayerMovement::skinIndexFor(nameOrIndex) >= 0) return nameOrIndex;
    std::vector<Skins> skins = PoseCatalog::loadSkins();
    std::size_t index = 0;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    auto [ptr, ec] = std::from_chars(nameOrIndex.data(), end, index);
    // The whole text must be a number: "2" gives skins[2] when at least three skins exist, while
    // "2a" stops early, "-1" does not parse as unsigned and an oversized value sets ec.
    if (ec != std::errc() || ptr != end || nameOrIndex.empty() || index >= skins.size()) return std::nullopt;
    // Checked again so that a returned key is wearable on either path.
    if (PlayerMovement::skinIndexFor(skins[index].skinName) < 0) return std::nullopt;
    return skins[index].skinName;
}
