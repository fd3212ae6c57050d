/*
 * Derives the scale between canvas units and output pixels from the output size held by the
 * UiSystem, and enlists the canvas there while it is enabled. Nothing is cached: size() and
 * canvasToScreen() both start from scaleFactor(), so they follow an output resize at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vector2 Canvas::outputSize() const { return gameObject().world().system<UiSystem>().outputSize(); }

float Canvas::scaleFactor() const {
    Vector2 out = outputSize();
    float sx = referenceResolution_.x > 0 ? out.x / referenceResolution_.x : 1;
    float sy = referenceResolution_.y > 0 ? out.y / referenceResolution_.y : 1;
    switch (scaleMode_) {
    case ScaleMode::MatchWidth: return sx;
    case ScaleMode::MatchHeight: return sy;
    case ScaleMode::Fit: break;
    }
    // The floor keeps the factor above zero for an empty output, since size() divides by it.
    return std::max(std::min(sx, sy), 1e-4f);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    Vector2 out = outputSize();
    return {out.x / s, out.y / s};
}

Affine2 Canvas::canvasToScreen() const {
    float s = scaleFactor();
    // The negative y scale plus the output height flips the axis: at scale 1.5 on a 1080 pixel
    // high output, (100, 100) maps to (150, 930).
    return {s, 0, 0, -s, 0, outputSize().y};
}

bool Canvas::isRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::awake() {
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    gameObject().world().system<EventSystem>();
}

void Canvas::onEnable() { gameObject().world().system<UiSystem>().addCanvas(this); }

void Canvas::onDisable() { gameObject().world().system<UiSystem>().removeCanvas(this); }

} // namespace engine
