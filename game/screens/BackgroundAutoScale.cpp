/*
 * Waits a short real-time delay, then measures the sprite in world units and sets the local scale
 * that makes it fill the orthographic view.
 */
#include "game/screens/BackgroundAutoScale.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"

void BackgroundAutoScale::start() { startCoroutine(scaleSoon()); }

engine::Routine BackgroundAutoScale::scaleSoon() {
    co_await engine::WaitForSecondsRealtime(kDelay);
    autoScale();
}

void BackgroundAutoScale::autoScale() {
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer ? renderer->sprite() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!sprite || !camera) return;
    engine::Transform& t = transform();
    // The corners must be measured at scale 1. Otherwise a second call would measure the already
    // stretched sprite and compute a wrong factor.
    t.setLocalScale({1, 1, 1});
    // The sprite's size in world units at scale 1 (a parent's scale included).
    const engine::Vector3 a = t.transformPoint({sprite->boundsMin.x, sprite->boundsMin.y, 0});
    const engine::Vector3 b = t.transformPoint({sprite->boundsMax.x, sprite->boundsMax.y, 0});
    const float w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    // Written as negations so that NaN is rejected along with zero. Leaving here keeps the scale
    // at 1.
    if (!(w > 0) || !(h > 0) || camera->pixelHeight() <= 0) return;
    const float o = camera->orthographicSize;
    const float screenW = static_cast<float>(camera->pixelWidth()), screenH = static_cast<float>(camera->pixelHeight());
    if (!noneX) {
        engine::Vector3 s = t.localScale();
        // With o = 5, a 1920 by 1080 view and w = 4, this gives 10 / 1080 * 1920 / 4, about 4.44.
        xWidth = {2 * o / screenH * screenW / w, s.y, s.z};
        t.setLocalScale(xWidth);
    }
    if (!noneY) {
        engine::Vector3 s = t.localScale();
        yHeight = {s.x, 2 * o / h, s.z};
        t.setLocalScale(yHeight);
    }
}
