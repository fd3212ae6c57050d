/*
 * Joins the pickup field at start, then answers its touch calls until something on the player
 * layer overlaps the box. collect sets c before any effect, and waiting reports that flag, so the
 * field stops asking. The object itself is switched off a moment later by a coroutine.
 */
#include "game/economy/GiftGamePlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "game/screens/GUIManager.h"

namespace {
constexpr float kHideAfterSeconds = 0.3f;
// Keeps the circle clear of the box's corners whatever the rounding.
constexpr float kReachSlack = 0.01f;
}

void GiftGamePlay::awake() {
    if (!thisSprite) thisSprite = gameObject().getComponent<engine::SpriteRenderer>();
    if (!audioSource) audioSource = gameObject().getComponent<engine::AudioSource>();
}

void GiftGamePlay::start() {
    c = false;
    PickupField::current().add(*this, *this);
}

// Half the box's diagonal plus the slack: 0.8 by 0.66 gives about 0.519 + 0.01 = 0.529.
float GiftGamePlay::reach() const { return 0.5f * size.magnitude() + kReachSlack; }

void GiftGamePlay::touch() {
    if (c) return;
    const engine::Vector3 at = transform().position();
    // The circle around the box at any angle turns most steps down before the angle is read.
    if (!engine::Physics2D::overlapCircleAny({at.x, at.y}, reach(), PickupField::kPlayerMask)) return;
    if (engine::Physics2D::overlapBoxAny({at.x, at.y}, size, transform().eulerAngles().z, PickupField::kPlayerMask))
        collect();
}

void GiftGamePlay::collect() {
    if (c) return;
    c = true;
    if (audioSource) audioSource->play();
    if (effGift) effGift->play();
    // Only the picture goes at once; the object stays active so that the coroutine started below
    // can run.
    if (thisSprite) thisSprite->setEnabled(false);
    if (GUIManager::Instance) GUIManager::Instance->GetGift = true;
    startCoroutine(hideSoon());
}

engine::Routine GiftGamePlay::hideSoon() {
    co_await engine::WaitForSeconds(kHideAfterSeconds);
    gameObject().setActive(false);
}
