/*
 * Collects the drawable sprites and particle systems into one list, sorts it and draws it in
 * order, so both kinds can interleave by sortingOrder. Sprites pass their own matrix through the
 * camera's, while particles are placed by world position. items_ is refilled on each call and is a
 * member so that its storage is reused.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Particles smaller than this many pixels across are not worth a shape.
constexpr float kMinParticlePixels = 0.5f;

void drawParticles(Renderer& renderer, const ParticleSystem& system, const Affine2& worldToScreen, float ppu) {
    const Sprite* sprite = system.sprite();
    for (const ParticleSystem::Particle& p : system.particles()) {
        const float size = system.sizeOf(p);
        if (size * ppu < kMinParticlePixels) continue;
        const Color color = system.colorOf(p);
        if (color.a <= 0) continue;
        const Vector2 at = system.worldPositionOf(p);
        if (sprite)
            drawSprite(renderer, *sprite, worldToScreen * Affine2::trs(at, 0, {size, size}), color);
        else
            fillCircle(renderer, worldToScreen.apply(at), size * ppu * 0.5f, color);
    }
}

// Bodies are drawn between their last two physics steps (see Transform::drawOffset).
Affine2 drawnLocalToWorld(const SpriteRenderer& sprite) {
    const DrawOffset o = sprite.transform().drawOffset();
    const Affine2 placed = sprite.localToWorld();
    if (o.identity()) return placed;
    // Rotates about o.from and carries that point to o.to, hence the translation to - R * from.
    // For a quarter turn (cos 0, sin 1) with from (2, 0) and to (5, 0) it is (5, -2): from rotates
    // to (0, 2) and lands on (5, 0).
    const Affine2 offset{o.cos, o.sin, -o.sin, o.cos, o.to.x - (o.cos * o.from.x - o.sin * o.from.y),
                         o.to.y - (o.sin * o.from.x + o.cos * o.from.y)};
    return offset * placed;
}

} // namespace

int WorldPass::draw(Renderer& renderer, const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                    const std::vector<ParticleSystem*>& particleSystems) {
    items_.clear();
    for (SpriteRenderer* s : sprites)
        if (s->alive() && s->isActiveAndEnabled() && s->sprite() && s->color.a > 0)
            items_.push_back({s->sortingOrder, s->creationOrder(), s, nullptr});
    for (ParticleSystem* p : particleSystems)
        if (p->alive() && p->isActiveAndEnabled() && p->particleCount() > 0)
            items_.push_back({p->sortingOrder, p->creationOrder(), nullptr, p});
    // std::sort is not stable, so the creation order has to be compared explicitly to settle ties.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.created < b.created;
    });

    const Affine2 worldToScreen = camera.worldToScreenMatrix();
    const float ppu = camera.pixelsPerUnit();
    for (const Item& item : items_) {
        if (item.sprite)
            item.sprite->draw(renderer, worldToScreen * drawnLocalToWorld(*item.sprite));
        else
            drawParticles(renderer, *item.particles, worldToScreen, ppu);
    }
    // Counts a particle system even if all its particles were too small or transparent to draw.
    return static_cast<int>(items_.size());
}

} // namespace engine
