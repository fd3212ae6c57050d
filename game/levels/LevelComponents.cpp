#include "game/levels/LevelComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/TemplateFields.h"
#include "game/levels/LevelBounds.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"

using nlohmann::json;
namespace fields = engine::fields;

namespace {

void readMapManager(engine::GameObject& go, const json& f, engine::TemplateContext& ctx) {
    auto* m = go.addComponent<MapManager>();
    auto it = f.find("Maps");
    if (it == f.end() || !it->is_array()) {
        ctx.error(go, "MapManager: \"Maps\" must be an array of level template names");
        return;
    }
    for (const json& name : *it) {
        if (!name.is_string()) {
            ctx.error(go, "MapManager: skipped a level that is not a template name: " + name.dump());
            continue;
        }
        // A missing template keeps its slot (as null) so the table's numbering stays right.
        m->Maps.push_back(ctx.templateRef(name.get<std::string>()));
    }
}

void readMapConfig(engine::GameObject& go, const json& f, engine::TemplateContext& ctx) {
    auto* c = go.addComponent<MapConfigScript>();
    c->sizeCam = fields::getFloat(f, "sizeCam", c->sizeCam);
    const std::string center = fields::getString(f, "_Center");
    if (center.empty()) {
        ctx.error(go, "MapConfigScript: \"_Center\" must name the object the overview frames");
        return;
    }
    engine::Ref<MapConfigScript> ref(c);
    ctx.resolveLater(go, center, [ref](engine::GameObject& target) {
        if (ref) ref->_Center = &target.transform();
    });
}

void readBounds(engine::GameObject& go, const json& f, engine::TemplateContext& ctx) {
    auto* b = go.addComponent<LevelBounds>();
    b->min = fields::getVector2(f, "min", b->min);
    b->max = fields::getVector2(f, "max", b->max);
    if (!(b->min.x < b->max.x && b->min.y < b->max.y)) ctx.error(go, "LevelBounds: \"min\" must be below and left of \"max\"");
}

} // namespace

void registerLevelComponents(engine::ComponentRegistry& registry) {
    [[maybe_unused]] static const bool resetsAdded = (engine::Statics::onReset([] {
        LevelTable::reset();
        MapManager::mapsOverride.clear();
    }), true);
    registry.add("MapManager", readMapManager);
    registry.add("MapConfigScript", readMapConfig);
    registry.add("LevelBounds", readBounds);
}
