/*
 * Draws each requested level template with a surface renderer and keeps the result in a
 * process-wide map keyed by template name. get looks in that map first, and only a name without an
 * entry goes through the template library and draw; a failure is stored as a null entry. cached
 * reads the same map without drawing, and clear empties it. levelNames supplies names from the map
 * manager's template data.
 */
#include "game/levels/LevelPictures.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/net/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/levels/LevelSprites.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"

namespace {

// Drawn pictures, and names that could not be drawn (null), so each is tried once.
std::map<std::string, std::shared_ptr<const engine::Picture>>& pictures() {
    static std::map<std::string, std::shared_ptr<const engine::Picture>> all;
    return all;
}

std::shared_ptr<const engine::Picture> draw(const engine::Template& level) {
    // The caller's world stays the current one whatever the level world does.
    engine::World::Scope keep(engine::World::current());
    // Locals are destroyed in reverse order: the inner scope ends, then this world goes, and only
    // then does keep end, so it covers the level world's teardown too.
    auto world = std::make_unique<engine::World>();
    engine::World::Scope scope(*world);
    engine::GameObject* root = world->instantiate(level, engine::Vector3{0, 0, 0});
    auto* config = root ? root->getComponent<MapConfigScript>() : nullptr;
    engine::GameObject* cam = world->createGameObject("Camera");
    auto* camera = cam->addComponent<engine::Camera>();
    if (config && config->_Center) {
        // Only x and y follow the centre; z is fixed at -10. With sizeCam 10 the view is 20 units
        // high, so the 180 pixel rows give 9 pixels per unit.
        const engine::Vector3 c = config->_Center->position();
        cam->transform().setPosition({c.x, c.y, -10});
        camera->orthographicSize = config->sizeCam;
    }
    auto& render = world->system<engine::RenderSystem>();
    render.setRenderer(engine::createSurfaceRenderer(LevelPictures::kWidth, LevelPictures::kHeight));
    if (!render.renderer()) return nullptr;
    world->frame(0);
    auto picture = std::make_shared<engine::Picture>();
    if (!render.renderer()->readPixels(*picture)) return nullptr;
    // The frame is opaque; blending leaves the surface's own alpha below 1 where shapes overlap.
    for (std::size_t i = 3; i < picture->pixels.size(); i += 4) picture->pixels[i] = 255;
    return picture;
}

} // namespace

std::vector<std::string> LevelPictures::levelNames() {
    std::vector<std::string> names;
    if (auto list = engine::TemplateLibrary::get(MapManager::kTemplate)) {
        const nlohmann::json& root = list->data();
        // A non-string entry becomes an empty name instead of being skipped, so positions still
        // match prefab - 1: with "a", null, "b", prefab 3 still finds "b" at index 2.
        if (auto comps = root.find("components"); comps != root.end() && comps->is_array())
            for (const auto& c : *comps)
                if (c.is_object() && c.value("type", "") == "MapManager")
                    if (auto maps = c.find("Maps"); maps != c.end() && maps->is_array())
                        for (const auto& m : *maps) names.push_back(m.is_string() ? m.get<std::string>() : "");
    }
    if (names.empty()) names.push_back(MapManager::kFirstLevel);
    return names;
}

std::shared_ptr<const engine::Picture> LevelPictures::cached(const std::string& name) {
    auto it = pictures().find(name);
    return it == pictures().end() ? nullptr : it->second;
}

std::shared_ptr<const engine::Picture> LevelPictures::get(const std::string& name) {
    if (auto it = pictures().find(name); it != pictures().end()) return it->second;
    std::shared_ptr<const engine::Picture> picture;
    LevelSprites::ensureLoaded();
    // An empty name, which levelNames gives for a non-string entry, skips the library and ends as
    // a logged null.
    if (auto level = name.empty() ? nullptr : engine::TemplateLibrary::get(name)) picture = draw(*level);
    if (!picture) engine::Debug::logError("map list: no picture of level \"" + name + "\"");
    pictures()[name] = picture;
    return picture;
}

void LevelPictures::clear() { pictures().clear(); }
