// The HUD's video coin bonuses: a rewarded video pays 200 coins, or a random 100 to 250.
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "game/ads/AdsController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/VideoBonus.h"
#include "game/screens/GUIManager.h"

namespace {
constexpr float kLabelRefreshDelay = 1.3f;
}

// Only asks for the video; the coins are paid in Bonus, which runs from the callback. Without an
// ads controller the tap ends here and pays nothing.
void GUIManager::WatchVideo() {
    engine::Debug::log("Event watch video x2 coin");
    AdsController* ads = AdsController::instance.get();
    if (!ads) return;
    engine::Ref<GUIManager> self(this);
    // The callback tests its Ref when it runs, so a HUD that is gone by then is not called.
    ads->ShowVideo([self] {
        if (self) self->Bonus();
    }, "bonusx2coin");
}

void GUIManager::WatchVideoGetRandomCoin() {
    engine::Debug::log("Event watch video random coin");
    AdsController* ads = AdsController::instance.get();
    if (!ads) return;
    engine::Ref<GUIManager> self(this);
    ads->ShowVideo([self] {
        if (self) self->BonusRandom();
    }, "bonusrandom");
}

void GUIManager::Bonus() {
    VideoBonus::pay(VideoBonus::kFixed);
    CoinManager::GetCoin();
    startCoroutine(refreshCoinLabelLater());
    engine::Debug::log("Event watch video x2 coin done");
}

void GUIManager::BonusRandom() {
    // Drawn once and kept, so the sum paid and the sum logged are the same.
    const int amount = VideoBonus::drawRandom(rng_);
    VideoBonus::pay(amount);
    engine::Debug::log("Event watch video random coin done:" + std::to_string(amount));
    CoinManager::GetCoin();
    startCoroutine(refreshCoinLabelLater());
}

engine::Routine GUIManager::refreshCoinLabelLater() {
    // Waits in real time, not game time, so a stopped game clock does not hold the label back.
    co_await engine::WaitForSecondsRealtime(kLabelRefreshDelay);
    UpdateTextCoin();
}
