/*
 * Describes how level components are filled from JSON and registers those descriptions by name.
 * Each helper builds a field table that ties JSON keys to members, either directly with a range or
 * through a custom reader that checks the value itself. Custom readers report problems through
 * FieldIssues and leave the member unchanged when they reject a whole value.
 */
#include "game/levels/LevelComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/TemplateLibrary.h"
#include "game/levels/LevelBounds.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"

using nlohmann::json;
namespace fields = engine::fields;

namespace {

using engine::FieldIssues;
using engine::FieldRange;
using engine::FieldTable;

FieldTable<MapManager> mapManagerFields() {
    FieldTable<MapManager> t;
    t.custom("Maps", [](MapManager& m, const json& list, FieldIssues& issues) {
        // A list that is too long is refused as a whole, before anything is appended.
        if (!list.is_array() || list.size() > MapManager::kMaxMaps) {
            issues.error("expected a list of at most " + std::to_string(MapManager::kMaxMaps) + " level template names");
            return;
        }
        for (const json& name : list) {
            if (!name.is_string()) {
                issues.error("skipped a level that is not a template name: " + name.dump());
                continue;
            }
            // Levels are read when first built; a missing one keeps its slot (never usable) so the
            // table's numbering stays right, and is named now.
            std::string level = name.get<std::string>();
            if (!engine::TemplateLibrary::has(level)) {
                issues.error("no level template \"" + level + "\"");
                level.clear();
            }
            // Maps and mapNames grow together, so one index serves both. If the second of three
            // names has no template, slot 1 holds an empty name and the third level stays at slot
            // 2, which a table's prefab 3 refers to.
            m.Maps.push_back(nullptr);
            m.mapNames.push_back(std::move(level));
        }
    });
    return t;
}

FieldTable<MapConfigScript> mapConfigFields() {
    FieldTable<MapConfigScript> t;
    // The lower limit of 0.1 keeps the camera size above zero.
    t.field("sizeCam", &MapConfigScript::sizeCam, {0.1, 1e4}).ref("_Center", &MapConfigScript::_Center);
    return t;
}

FieldTable<LevelBounds> boundsFields() {
    const FieldRange extent = FieldRange::within(engine::Template::kMaxCoordinate);
    FieldTable<LevelBounds> t;
    // The reader for "max" compares against the current b.min, so "min" is declared ahead of it.
    t.field("min", &LevelBounds::min, extent)
        .custom("max", [extent](LevelBounds& b, const json& v, FieldIssues& issues) {
            bool numbers = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
            engine::Vector2 max = numbers ? engine::Vector2(v[0].get<float>(), v[1].get<float>()) : engine::Vector2();
            // Written as a negated <= so that a NaN coordinate is refused too.
            if (!numbers || !(std::abs(max.x) <= extent.max && std::abs(max.y) <= extent.max))
                return issues.error("expected [x, y] within the level extent; the default stays");
            // With min at its default of -10, a max of [-12, 5] fails on x and the box keeps its
            // previous max. Equal edges fail as well, so an accepted max always gives a box with
            // some area.
            if (!(b.min.x < max.x && b.min.y < max.y)) return issues.error("\"min\" must be below and left of \"max\"");
            b.max = max;
        });
    return t;
}

} // namespace

void registerLevelComponents(engine::ComponentRegistry& registry) {
    // These strings are the names the registry knows the components by, so changing one also means
    // changing the content that uses it.
    registry.add("MapManager", mapManagerFields());
    registry.add("MapConfigScript", mapConfigFields());
    registry.add("LevelBounds", boundsFields());
}
