/*
 * Turns each reward call into a coroutine that waits, shows the panel through present and takes it
 * down through finish. The routines write to one shared text, picture and panel, so the latest
 * write is what the player sees. The count showing_ ties them together: each present needs exactly
 * one finish after it.
 */
#include "game/economy/EffectAddCoin.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/PanelAnimator.h"

void EffectAddCoin::awake() { Instance.claim(*this); }

void EffectAddCoin::onDestroy() { Instance.release(*this); }

void EffectAddCoin::setPicture(int index) {
    // An index outside the list leaves the previous picture in place.
    if (!imgItem || index < 0 || static_cast<std::size_t>(index) >= itemSprites.size()) return;
    imgItem->setSprite(itemSprites[static_cast<std::size_t>(index)]);
}

void EffectAddCoin::present(const std::string& text) {
    if (textCoin) textCoin->setText(text);
    // Two calls 0.5 s apart raise the count to 1 at 0.7 s and 2 at 1.2 s; it drops to 1 at 2.0 s
    // and to 0 at 2.5 s, when the panel hides.
    ++showing_;
    if (anim) anim->show();
}

void EffectAddCoin::finish() {
    if (AnimCoin) AnimCoin->setActive(false);
    // The last of overlapping calls takes the popup away.
    if (--showing_ == 0 && anim) anim->hide();
}

void EffectAddCoin::showCoin(int coin) { startCoroutine(coinRoutine(coin)); }
void EffectAddCoin::ShowItems(int type, int num) { startCoroutine(itemRoutine(type, num)); }
void EffectAddCoin::ShowText(const std::string& text) { startCoroutine(textRoutine(text)); }

engine::Routine EffectAddCoin::coinRoutine(int coin) {
    setPicture(0);
    co_await engine::WaitForSecondsRealtime(kDelay);
    present("+ " + std::to_string(coin));
    if (AnimCoin) {
        // Switched off first, so that an object left active by an overlapping call is activated
        // anew.
        AnimCoin->setActive(false);
        AnimCoin->setActive(true);
        if (auto* burst = AnimCoin->getComponent<engine::ParticleSystem>()) burst->play();
    }
    co_await engine::WaitForSecondsRealtime(kStay);
    finish();
}

engine::Routine EffectAddCoin::itemRoutine(int type, int num) {
    setPicture(type);
    if (imgItem) imgItem->gameObject().setActive(true);
    co_await engine::WaitForSecondsRealtime(kDelay);
    present("+ " + std::to_string(num));
    co_await engine::WaitForSecondsRealtime(kStay);
    finish();
}

// The text is taken by value, since the caller's string may be gone when the delay ends.
engine::Routine EffectAddCoin::textRoutine(std::string text) {
    co_await engine::WaitForSecondsRealtime(kDelay);
    if (imgItem) imgItem->gameObject().setActive(false);
    present(text);
    co_await engine::WaitForSecondsRealtime(kStay);
    finish();
}
