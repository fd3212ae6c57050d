/*
 * Follows the blast's circle collider each frame and copies its radius to a ring sprite. When the
 * circle stops growing, the last radius and a falling fade value carry the ring on until it is
 * hidden.
 */
#include "game/hazards/ShockRing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/hazards/EffectTNT.h"

void ShockRing::awake() { blast_ = gameObject().getComponent<EffectTNT>(); }

void ShockRing::onEnable() {
    fade_ = 0;
    if (ring) ring->setEnabled(false);
}

void ShockRing::lateUpdate() {
    if (!ring || !blast_) return;
    engine::CircleCollider2D* circle = blast_->circleCollider2D.get();
    const bool growing = blast_->playing && circle && circle->enabled();
    if (growing) {
        radius_ = circle->radius();
        fade_ = 1;
    } else if (fade_ > 0) {
        // Unscaled time keeps the fade the same length in slow motion: a 0.05 s frame takes 0.2
        // off the fade and adds 0.1 to the radius.
        fade_ = std::max(0.0f, fade_ - engine::Time::unscaledDeltaTime() / kFadeSeconds);
        radius_ += engine::Time::unscaledDeltaTime() * 2;
    }
    ring->setEnabled(fade_ > 0);
    if (fade_ <= 0) return;
    ring->transform().setLocalScale({radius_, radius_, 1});
    engine::Color c = ring->color;
    c.a = fade_;
    ring->color = c;
}
