#pragma once
// Reads the fields of one JSON object of a sound recipe and reports each bad, out-of-range or
// unknown field as "<file>: <path.to.field>: <problem>". Include only in .cpp files (nlohmann-json).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class RecipeFields {
public:
    RecipeFields(const nlohmann::json& object, std::string path, const std::string& file,
                 std::vector<std::string>& problems);

    bool has(const char* key) const { return object_.contains(key); }
    /// The full path of a field of this object ("layers[2].envelope" + "attack").
    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    void problem(const std::string& field, const std::string& text) const;

    /// The field, marked as read; nullptr when absent. Every reader below returns `fallback` for an
    /// absent field, and for a bad one after reporting it.
    const nlohmann::json* get(const char* key);
    float number(const char* key, float fallback, float min, float max);
    int integer(const char* key, int fallback, int min, int max);
    bool boolean(const char* key, bool fallback);
    /// The index of the string in `choices`.
    int choice(const char* key, int fallback, const std::vector<std::string>& choices);
    /// A number, a note name, or [from, to] of either.
    Sweep sweep(const char* key, Sweep fallback, float min, float max);
    const nlohmann::json* object(const char* key);
    /// An array of at most kMaxItems entries (layers, filters, tracks); null after a problem.
    const nlohmann::json* array(const char* key);
    static constexpr std::size_t kMaxItems = 256;

    /// Reports every field nothing read: a misspelt field would otherwise be ignored silently.
    void finish() const;

private:
    bool inRange(const std::string& field, float v, float min, float max) const;
    std::optional<float> pitch(const nlohmann::json& v, const std::string& field, float min, float max) const;
    const nlohmann::json* typed(const char* key, nlohmann::json::value_t type, const char* what);

    const nlohmann::json& object_;
    std::string path_;
    const std::string& file_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;
};

} // namespace engine
