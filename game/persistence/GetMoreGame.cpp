#include "game/persistence/GetMoreGame.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "services/ConfigJson.h"

using nlohmann::json;

std::optional<GetMoreGame> GetMoreGame::parse(std::string_view text, std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto list = root.find("infoMoreGame");
    if (list == root.end() || !list->is_array()) {
        error = "no \"infoMoreGame\" array";
        return std::nullopt;
    }
    services::config::checkKnown(root, {"infoMoreGame"}, "more-games list");
    GetMoreGame out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string where = "more-games entry " + std::to_string(i);
        if (out.infoMoreGame.size() == kMaxEntries) {
            engine::Debug::logWarning("more-games list: entries past " + std::to_string(kMaxEntries) + " are dropped");
            break;
        }
        if (!e.is_object()) {
            engine::Debug::logError(where + ": not an object; skipped");
            continue;
        }
        services::config::checkKnown(e, {"index", "nameGame", "link", "linkIcon", "packageName"}, where);
        InfoMoreGame info;
        bool ok = true;
        if (auto it = e.find("index"); it != e.end()) {
            if (it->is_number_integer() && it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX)
                info.index = it->get<int>();
            else ok = false;
        }
        for (auto [name, field] : {std::pair{"nameGame", &info.nameGame}, std::pair{"link", &info.link},
                                   std::pair{"linkIcon", &info.linkIcon}, std::pair{"packageName", &info.packageName}}) {
            auto it = e.find(name);
            if (it == e.end()) continue;
            if (it->is_string()) *field = it->get<std::string>();
            else ok = false;
        }
        if (!ok) {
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
    if (lower(url.substr(0, 8)) == "https://") rest = url.substr(8);
    else if (lower(url.substr(0, 7)) == "http://") rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;
    // Control characters and spaces never belong in a link handed to another program.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}
