#include "game/economy/GiftGamePlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "game/screens/GUIManager.h"

namespace {
constexpr int kPlayerLayer = 8;
constexpr float kHideAfterSeconds = 0.3f;
}

void GiftGamePlay::awake() {
    if (!thisSprite) thisSprite = gameObject().getComponent<engine::SpriteRenderer>();
    if (!audioSource) audioSource = gameObject().getComponent<engine::AudioSource>();
}

void GiftGamePlay::start() { c = false; }

void GiftGamePlay::fixedUpdate() {
    if (c) return;
    const engine::Vector3 at = transform().position();
    if (!engine::Physics2D::overlapBoxAll({at.x, at.y}, size, transform().eulerAngles().z, 1u << kPlayerLayer).empty())
        collect();
}

void GiftGamePlay::collect() {
    if (c) return;
    c = true;
    if (audioSource) audioSource->play();
    if (effGift) effGift->play();
    if (thisSprite) thisSprite->setEnabled(false);
    if (GUIManager::Instance) GUIManager::Instance->GetGift = true;
    startCoroutine(hideSoon());
}

engine::Routine GiftGamePlay::hideSoon() {
    co_await engine::WaitForSeconds(kHideAfterSeconds);
    gameObject().setActive(false);
}
