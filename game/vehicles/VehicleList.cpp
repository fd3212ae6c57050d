/*
 * Reads the vehicle file and answers questions about it. entries parses and checks the file, names
 * keeps only the keys, and resolve searches those. Nothing is cached, so each call reads the file
 * again.
 */
#include "game/vehicles/VehicleList.h"

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"

using nlohmann::json;

namespace {

// Returns the first problem found, or an empty string for a usable file. One bad vehicle is enough
// to reject the whole list.
std::string problemIn(const json& file) {
    // contains comes before the const operator[], which must not be used with a key that is
    // absent.
    if (!file.is_object() || !file.contains("version") || file["version"] != 1)
        return "expected an object with \"version\": 1";
    for (const auto& [key, value] : file.items())
        if (key != "version" && key != "vehicles") return "unknown key \"" + key + "\"";
    const json* list = file.contains("vehicles") ? &file["vehicles"] : nullptr;
    if (!list || !list->is_array()) return "\"vehicles\" must be a list";
    for (const json& v : *list) {
        // The name is checked first because the messages below quote it.
        if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) return "every vehicle needs a \"name\"";
        for (const auto& [key, value] : v.items()) {
            if (key != "name" && key != "title" && key != "template")
                return "vehicle " + v["name"].get<std::string>() + ": unknown key \"" + key + "\"";
            if (!value.is_string()) return "vehicle " + v["name"].get<std::string>() + ": \"" + key + "\" must be a string";
        }
    }
    return {};
}

} // namespace

std::vector<VehicleList::Entry> VehicleList::entries() {
    const std::string path = engine::Content::path(kFile);
    std::string error;
    std::optional<json> file = engine::readJsonFile(path, &error);
    if (!file) {
        engine::Debug::logError(error);
        return {};
    }
    if (std::string problem = problemIn(*file); !problem.empty()) {
        engine::Debug::logError(path + ": " + problem);
        return {};
    }
    std::vector<Entry> out;
    for (const json& v : (*file)["vehicles"]) {
        // problemIn has already made sure that the name is a string, so get does not throw here.
        Entry e{v["name"].get<std::string>(), ""};
        e.title = v.contains("title") && v["title"].is_string() ? v["title"].get<std::string>() : e.name;
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> VehicleList::names() {
    std::vector<std::string> out;
    for (Entry& e : entries()) out.push_back(std::move(e.name));
    return out;
}

std::optional<std::string> VehicleList::resolve(const std::string& nameOrIndex) {
    std::vector<std::string> all = names();
    // Names are tried before indexes, so a vehicle called "2" wins over the one at index 2.
    for (const std::string& n : all)
        if (n == nameOrIndex) return n;
    std::size_t index = 0;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    auto [ptr, ec] = std::from_chars(nameOrIndex.data(), end, index);
    // The whole text must be a number: "2x" stops short of the end and "-1" does not parse as
    // unsigned. With three vehicles "2" gives the last one and "3" gives nothing.
    if (ec == std::errc() && ptr == end && !nameOrIndex.empty() && index < all.size()) return all[index];
    return std::nullopt;
}
