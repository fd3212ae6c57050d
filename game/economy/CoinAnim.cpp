#include "game/economy/CoinAnim.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinManager.h"
#include "game/screens/GUIManager.h"

void CoinAnim::awake() {
    if (!rigid2D) rigid2D = gameObject().getComponent<engine::Rigidbody2D>();
    if (!audioSource) audioSource = gameObject().getComponent<engine::AudioSource>();
}

engine::Vector3 CoinAnim::coinPlaceInWorld(engine::Vector3 fallback) {
    engine::Camera* camera = engine::Camera::main();
    GUIManager* gui = GUIManager::Instance.get();
    if (!camera || !gui || !gui->CoinPlace) return fallback;
    auto* rect = gui->CoinPlace->getComponent<engine::RectTransform>();
    if (!rect) return fallback;
    engine::Vector3 at = camera->screenToWorld(rect->worldRect().center());
    at.z = 0;
    return at;
}

void CoinAnim::start() { PickupField::current().add(*this, *this); }

void CoinAnim::touch() {
    if (collected) return;
    const engine::Vector3 at = transform().position();
    if (engine::Physics2D::overlapCircleAny({at.x, at.y}, radius, PickupField::kPlayerMask)) collect();
}

void CoinAnim::collect() {
    if (collected) return;
    collected = true;
    if (rigid2D) rigid2D->setIsKinematic(true);
    // The coin rule: the balance moves, is saved, and every coin label (the HUD's) refreshes.
    CoinManager::add(NumberCoinGet);
    end = coinPlaceInWorld(transform().position());
    if (audioSource && coin) audioSource->playOneShot(coin);
    flyToCounter();
}

void CoinAnim::flyToCounter() {
    // The camera keeps following the body while the coin flies, so the counter's world point is
    // read again every frame; `end` keeps the latest. Where nothing is ever drawn, a coin without
    // a body or collider is seen by nothing on its way: it only waits out the flight's time.
    const engine::Vector3 from = transform().position();
    const bool seen = !gameObject().world().neverDrawn() || rigid2D ||
                      gameObject().getComponentInChildren<engine::Collider2D>(true);
    engine::Ref<CoinAnim> self = this;
    engine::Tween::value(0, 1, time,
                         [self, from, seen](float t) {
                             if (!self || !seen) return;
                             self->end = coinPlaceInWorld(self->end);
                             self->transform().setPosition(from + (self->end - from) * t);
                         })
        .ease(ease)
        .link(gameObject())
        .onComplete([self] {
            if (self) self->gameObject().setActive(false);
        });
}
