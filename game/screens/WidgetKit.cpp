/*
 * Creates an object from a named template under a parent, then names, anchors, sizes and positions
 * it; the caller gets null if the template is missing or cannot be instantiated.
 */
#include "game/screens/WidgetKit.h"

#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* WidgetKit::place(engine::GameObject& parent, const std::string& templateName,
                                     const std::string& name, const engine::UiPlace& where) {
    std::shared_ptr<engine::Template> t = engine::TemplateLibrary::get(templateName);
    if (!t) return nullptr;
    engine::GameObject* go = parent.world().instantiate(*t, {}, {}, &parent.transform());
    if (!go) return nullptr;
    go->name = name;
    auto* rect = go->getComponent<engine::RectTransform>();
    if (!rect) rect = go->addComponent<engine::RectTransform>();
    // The template's own size is read before the layout changes, as the fallback for each axis
    // without a positive size: {200, 0} over an own size of {120, 40} gives 200 by 40.
    const engine::Vector2 own = rect->sizeDelta();
    // An unknown anchor is only logged; size and position are still applied and the object is
    // returned.
    if (!rect->setPreset(where.anchor))
        engine::Debug::logError(templateName + ": unknown anchor preset \"" + std::string(where.anchor) + "\"");
    rect->setSizeDelta({where.size.x > 0 ? where.size.x : own.x, where.size.y > 0 ? where.size.y : own.y});
    go->transform().setLocalPosition({where.position.x, where.position.y, 0});
    return go;
}
