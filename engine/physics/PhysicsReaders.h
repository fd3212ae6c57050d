#pragma once
// Internal to the physics module: helpers shared by the template readers. Pulls in
// nlohmann-json; include only in the reader .cpp files.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"

namespace engine::physics_readers {

/// The value of a string field among `choices`; logs and returns `fallback` for anything else.
template <class E>
E readChoice(const nlohmann::json& j, const char* key, std::initializer_list<std::pair<const char*, E>> choices,
             E fallback, GameObject& go, TemplateContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string())
        for (const auto& [name, value] : choices)
            if (it->get<std::string>() == name) return value;
    ctx.error(go, std::string("\"") + key + "\": unknown value " + it->dump());
    return fallback;
}

/// [[x, y], ...]; malformed entries are reported and skipped.
std::vector<Vector2> readPoints(const nlohmann::json& j, const char* key, GameObject& go, TemplateContext& ctx);
/// A layer mask: a number, a layer name, or an array of names and numbers.
std::uint32_t readLayerMask(const nlohmann::json& j, const char* key, std::uint32_t fallback, GameObject& go,
                            TemplateContext& ctx);

void registerJointReaders(ComponentRegistry& registry);

} // namespace engine::physics_readers
