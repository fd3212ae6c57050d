/*
 * Claims its shared slot on waking and releases it on destruction, hides the button if one is set,
 * and runs a coroutine that only waits 1.2 seconds.
 */
#include "game/ads/EveryplayMananger.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"

void EveryplayMananger::awake() {
    Instance.claim(*this);
    if (engine::Button* button = btnPlayLast.get()) {
        button->onClick.addListener([] {});
        button->gameObject().setActive(false);
    }
    startCoroutine(settle());
}

void EveryplayMananger::onDestroy() {
    Instance.release(*this);
}

engine::Routine EveryplayMananger::settle() { co_await engine::WaitForSeconds(1.2f); }
