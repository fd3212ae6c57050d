/*
 * Turns the downloaded more-games text into entries and decides which links may go to a browser.
 * Parsing is strict about the outer shape and lenient inside: a bad root or a missing array fails
 * the whole call with a reason in the caller's error string, while a bad entry costs only itself.
 */
#include "game/persistence/GetMoreGame.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"

using nlohmann::json;

namespace {

// Built on the first call and shared afterwards. A field added to InfoMoreGame is filled from the
// text only once it has a row here.
const engine::FieldTable<InfoMoreGame>& entryFields() {
    static const engine::FieldTable<InfoMoreGame> t = [] {
        engine::FieldTable<InfoMoreGame> e;
        e.field("index", &InfoMoreGame::index, {INT32_MIN, INT32_MAX})
            .field("nameGame", &InfoMoreGame::nameGame)
            .field("link", &InfoMoreGame::link)
            .field("linkIcon", &InfoMoreGame::linkIcon)
            .field("packageName", &InfoMoreGame::packageName);
        return e;
    }();
    return t;
}

} // namespace

std::optional<GetMoreGame> GetMoreGame::parse(std::string_view text, std::string& error) {
    std::string problem;
    std::optional<json> root = engine::parseJson(text, "more-games list", &problem);
    if (!root || !root->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto list = root->find("infoMoreGame");
    if (list == root->end() || !list->is_array()) {
        error = "no \"infoMoreGame\" array";
        return std::nullopt;
    }
    GetMoreGame out;
    // The list is read below, entry by entry; this names any other member.
    static const engine::FieldTable<GetMoreGame> rootFields = [] {
        engine::FieldTable<GetMoreGame> t;
        t.custom("infoMoreGame", [](GetMoreGame&, const json&, engine::FieldIssues&) {});
        return t;
    }();
    engine::readFieldTable(rootFields.specs(), "more-games list", "", &out, *root);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string where = "more-games entry " + std::to_string(i);
        // The cap counts accepted entries, not positions: of 52 entries with two skipped, the
        // other 50 all get in. It is tested first, so nothing more is read once the list is full.
        if (out.infoMoreGame.size() == kMaxEntries) {
            engine::Debug::logWarning("more-games list: entries past " + std::to_string(kMaxEntries) + " are dropped");
            break;
        }
        if (!e.is_object()) {
            engine::Debug::logError(where + ": not an object; skipped");
            continue;
        }
        // A new value in each pass, so an entry that fails halfway leaves nothing in the list or
        // in the next entry.
        InfoMoreGame info;
        if (!engine::readFieldTable(entryFields().specs(), "more-games list", "infoMoreGame[" + std::to_string(i) + "]",
                                    &info, e)) {
            engine::Debug::logError(where + ": a member has the wrong type; skipped");
            continue;
        }
        out.infoMoreGame.push_back(std::move(info));
    }
    return out;
}

bool isWebLink(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    std::string_view rest;
    // The scheme is matched without regard to case. substr shortens its count on short input, and
    // the offset 8 is used only after eight characters have matched.
    if (lower(url.substr(0, 8)) == "https://") rest = url.substr(8);
    else if (lower(url.substr(0, 7)) == "http://") rest = url.substr(7);
    else return false;
    // With nothing after the two slashes, or with a third slash there, the link has no host.
    if (rest.empty() || rest.front() == '/') return false;
    // Control characters and spaces never belong in a link handed to another program.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}
