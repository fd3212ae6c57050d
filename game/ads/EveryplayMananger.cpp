#include "game/ads/EveryplayMananger.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"

void EveryplayMananger::awake() {
    if (!Instance) Instance = this;
    if (engine::Button* button = btnPlayLast.get()) {
        button->onClick.addListener([] {});
        button->gameObject().setActive(false);
    }
    startCoroutine(settle());
}

void EveryplayMananger::onDestroy() {
    if (Instance.get() == this || !Instance) Instance.reset();
}

engine::Routine EveryplayMananger::settle() { co_await engine::WaitForSeconds(1.2f); }
