/*
 * Runs the main menu: awake sets up a new player or loads the coins, start restores saved state
 * and launches the coroutines, update handles Esc and two small animations, and the button
 * handlers open panels or pay rewards. The coin gift is a cycle: countDown ends by enabling the
 * claim button, and ClickGetReward disables it, pays and starts the next countDown. The seconds
 * left and the next reward go through the Saved store, so they carry over when the menu is loaded
 * again.
 */
#include "game/screens/StartManager.h"

#include <cmath>
#include <ctime>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/VideoBonus.h"
#include "game/levels/SelectMapManager.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/GetMoreGame.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/BackKeyPanel.h"
#include "game/screens/PanelAnimator.h"

using engine::Debug;

namespace {

constexpr float kShakeSeconds = 0.45f;
constexpr float kLabelRefreshDelay = 1.3f;

// An empty ref is ignored, so callers need no check for a panel the menu lacks. Only opening goes
// through a PanelAnimator; closing switches the object off at once.
void showPanel(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (!panel) return;
    if (auto* anim = panel->getComponent<PanelAnimator>(); anim && on) {
        anim->show();
        return;
    }
    panel->setActive(on);
}

} // namespace

std::string StartManager::clockText(int seconds) {
    // A negative time reads "00:00". Minutes do not roll over into hours: 3725 seconds give
    // "62:05".
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void StartManager::awake() {
    Instance.claim(*this);
    // These flags are static and would otherwise carry over from the scene played before.
    BadLogic::pause = BadLogic::magnet = BadLogic::flyer = BadLogic::x2 = false;
    // A nonzero FIRSTTIME marks an installation already set up; the early return keeps the
    // starting coins and dates below from being written again.
    if (Saved::get(Keys::FIRSTTIME) != 0) {
        firstTimePlayGame = false;
        CoinManager::GetCoin();
        return;
    }
    firstTimePlayGame = true;
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    Saved::set(Keys::FIRSTTIME, 1);
    Saved::set(Keys::DAYLATE, today.tm_mday);
    // tm_mon counts from 0 and tm_year from 1900, so the offsets turn them into calendar numbers:
    // January is stored as 1.
    Saved::set(Keys::MONTHLATE, today.tm_mon + 1);
    // The whole date, so that a new day is told apart from the same day of another month or year.
    Saved::set(Keys::YEARLATE, today.tm_year + 1900);
    Saved::set(Keys::DAYCOUNT, 1);
    Saved::save();
    CoinManager::coin = kStartingCoins;
    CoinManager::UpCoin();
    // Writing `coin` directly tells nobody, so listeners are given the new balance here.
    CoinManager::changed.emit(CoinManager::coin);
}

void StartManager::onDestroy() { Instance.release(*this); }

void StartManager::start() {
    showPanel(panelMap, false);
    showPanel(panelExit, false);
    // The resting place is noted before any shake can run, since update places the display
    // relative to it.
    if (coinHUD) coinHudHome_ = coinHUD->transform().localPosition();
    // Entered at launch: the countdown and its reward growth start over.
    if (engine::Time::realtimeSinceStartup() < 10) {
        Saved::set(Keys::CountDownCoin, 0);
        Saved::set(Keys::time, kCountdownSeconds);
        Saved::save();
    }
    ShowCoinRW();
    // Later in the same launch the countdown goes on from the stored second: a menu left at 120
    // comes back at "02:00".
    time = Saved::get(Keys::time);
    if (txtTimeCountDown) txtTimeCountDown->setText(clockText(time));
    if (btnCountDownReward) btnCountDownReward->interactable = false;
    startCoroutine(countDown());
    startCoroutine(showPopups());
    showVideoCount(Saved::get(Keys::VideoMainMenuCount));
    startCoroutine(waitForName());
    showAvatar(currentAvatar(static_cast<int>(avatarPictures.size())));
    if (showSelectLevel) {
        clickPlay();
        // The flag is static, so it is cleared once used; otherwise every later visit to the menu
        // would open the map list too.
        showSelectLevel = false;
        Debug::log(std::string("====show select level:") + (showSelectLevel ? "True" : "False"));
    }
}

void StartManager::ShowCoinRW() {
    const int next = Saved::get(Keys::CountDownCoin);
    // A stored 0 means that nothing has been claimed since the reset at launch, and stands for the
    // first reward.
    if (txtCoinReward) txtCoinReward->setText("+" + std::to_string(next == 0 ? kFirstReward : next));
}

void StartManager::showVideoCount(int count) {
    if (ImgCount) ImgCount->setActive(count > 0);
    if (txtCountVideo && count > 0) txtCountVideo->setText(std::to_string(count));
}

void StartManager::setGift(const std::string& state) { giftState_ = state; }

engine::Routine StartManager::countDown() {
    // Each start takes a new number. An older loop still waiting finds that the number has moved
    // on and ends, so two loops never count `time` down together.
    const int run = ++countdownRun_;
    while (true) {
        // Real time keeps the countdown going while the map list or the video panel slows or stops
        // scaled time.
        co_await engine::WaitForSecondsRealtime(1);
        if (run != countdownRun_) co_return;
        time -= 1;
        Saved::set(Keys::time, time);
        if (txtTimeCountDown) txtTimeCountDown->setText(clockText(time));
        if (time <= 0) {
            if (txtTimeCountDown) txtTimeCountDown->setText("Claim");
            if (btnCountDownReward) btnCountDownReward->interactable = true;
            setGift("open");
            // The full length is restored here already, so ClickGetReward can show "05:00" and
            // start the next run without setting it.
            time = kCountdownSeconds;
            Saved::set(Keys::time, kCountdownSeconds);
            Saved::save();
            co_return;
        }
        if (btnCountDownReward) btnCountDownReward->interactable = false;
    }
}

void StartManager::ClickGetReward() {
    Debug::log("Event click get reward countdown");
    // One claim per finished countdown, however the handler is reached.
    if (!btnCountDownReward || !btnCountDownReward->interactable) return;
    btnCountDownReward->interactable = false;
    setGift("close");
    const int stored = Saved::get(Keys::CountDownCoin);
    const int reward = stored == 0 ? kFirstReward : stored;
    // The sum is taken in 64 bits and capped at INT32_MAX, so it cannot overflow. A stored 0 pays
    // 100 and stores 200; the next claim pays 200 and stores 300.
    Saved::set(Keys::CountDownCoin, static_cast<int>(std::min<std::int64_t>(std::int64_t(reward) + kRewardStep, INT32_MAX)));
    Saved::save();
    CoinManager::add(reward);
    if (selectmapMan) selectmapMan->SetTextCoin();
    ShowCoinRW();
    if (txtTimeCountDown) txtTimeCountDown->setText(clockText(time));
    startCoroutine(countDown());
}

// A menu entered 2 s after launch checks at about 5 s, clears the flag and shows nothing. One
// entered at 60 s checks at about 63 s, opens the panel and sets the flag, so later visits do not
// open it again until the flag is cleared.
engine::Routine StartManager::showPopups() {
    co_await engine::WaitForSecondsRealtime(3);
    if (engine::Time::realtimeSinceStartup() < 15) {
        Saved::set(Keys::ShowDailyVideo, 0);
        Saved::save();
    }
    if (PanelDailyVideo && engine::Time::realtimeSinceStartup() > 25 && Saved::get(Keys::ShowDailyVideo) == 0) {
        showPanel(PanelDailyVideo, true);
        Saved::set(Keys::ShowDailyVideo, 1);
        Saved::save();
    }
}

engine::Routine StartManager::waitForName() {
    auto named = [] { return !Saved::get(Keys::userName).empty(); };
    // The name may be stored long after the menu opens; until then the label keeps its text.
    co_await engine::WaitUntil(named);
    SetNameUser();
}

void StartManager::SetNameUser() {
    const std::string name = Saved::get(Keys::userName);
    // No platform leaderboard exists on the desktop: the stored name is the name.
    if (txtName) txtName->setText(name);
}

// Avatar 0 needs no stored flag, which makes it a fallback that is always owned.
bool StartManager::ownsAvatar(int number) { return number == 0 || Saved::flag(Keys::Avatar(number)); }

int StartManager::currentAvatar(int avatars) {
    const int stored = Saved::get(Keys::CurrentAvatar);
    if (stored >= 0 && stored < avatars && ownsAvatar(stored)) return stored;
    // With five pictures, a stored 7 logs this warning and gives 0. The stored number itself is
    // left as it is.
    if (stored != 0)
        Debug::logWarning("avatar " + std::to_string(stored) + " is not owned or not in the list; avatar 0 shows");
    return 0;
}

void StartManager::showAvatar(int number) {
    if (!Avatar || number < 0 || static_cast<size_t>(number) >= avatarPictures.size()) return;
    // An empty sprite name leaves the picture shown before in place.
    if (!avatarPictures[static_cast<size_t>(number)].empty()) Avatar->setSprite(avatarPictures[static_cast<size_t>(number)]);
}

void StartManager::SetAvatar(int number) {
    if (number < 0 || static_cast<size_t>(number) >= avatarPictures.size() || !ownsAvatar(number)) return;
    Saved::set(Keys::CurrentAvatar, number);
    Saved::save();
    showAvatar(number);
    Debug::log("avatar: the player shows avatar " + std::to_string(number));
}

void StartManager::update() {
    // Esc backs out of the panel on top, through its own close button; on the bare menu it does nothing.
    if (engine::Input::getKeyDown(engine::Key::Escape))
        if (BackKeyPanel* panel = BackKeyPanel::topmost(gameObject().world())) panel->pressClose();
    // The gift box wiggles while its reward waits to be claimed.
    if (giftBox) {
        giftClock_ += engine::Time::unscaledDeltaTime();
        // In any state but "open" the angle is 0, so the box straightens as soon as the gift is
        // claimed.
        const float angle = giftState_ == "open" ? 12 * std::sin(giftClock_ * 9) : 0;
        giftBox->transform().setLocalRotation(engine::Quaternion::euler({0, 0, angle}));
    }
    // Everything below belongs to the shake and is skipped while none runs; other per-frame work
    // has to go above this line.
    if (!coinHUD || shakeSeconds_ <= 0) return;
    shakeSeconds_ -= engine::Time::unscaledDeltaTime();
    const float t = std::max(shakeSeconds_, 0.0f);
    // The swing fades with the time left: up to 10 at the start, at most 5 with 0.225 s to go. The
    // frame in which the timer runs out uses 0 and puts the display back exactly at home.
    const float dx = shakeSeconds_ > 0 ? 10 * std::sin(t * 60) * (t / kShakeSeconds) : 0;
    coinHUD->transform().setLocalPosition(coinHudHome_ + engine::Vector3{dx, 0, 0});
}

void StartManager::AnimNotEnoughCoin() {
    Debug::log("not enough coins");
    // A call during a shake restarts it at full strength; the display does not drift, because each
    // offset is taken from coinHudHome_.
    shakeSeconds_ = kShakeSeconds;
}

void StartManager::clickPlay() {
    showPanel(panelMap, true);
    BadLogic::pause = true;
    engine::Time::setTimeScale(kMapListTimeScale);
    Debug::log("Event click play");
}

void StartManager::clickbackMap() {
    showPanel(panelMap, false);
    BadLogic::pause = false;
}

void StartManager::clickExit() { showPanel(panelExit, true); }
void StartManager::exitNo() { showPanel(panelExit, false); }

void StartManager::exitYes() {
    Debug::log("Event exit game");
    gameObject().world().system<engine::InputSystem>().requestQuit();
}

void StartManager::Moregame() {
    // The link is checked first because SDL_OpenURL hands the string to the system, which can open
    // more than web pages.
    if (!isWebLink(linkmoreGame)) {
        Debug::logWarning("more games: not opening \"" + linkmoreGame + "\" (only http and https links open)");
        return;
    }
    if (!Datacontroller::openLinks) {
        Debug::log("more games: would open " + linkmoreGame + " (links do not open in this run)");
        return;
    }
    if (SDL_OpenURL(linkmoreGame.c_str()) != 0) Debug::logError("more games: could not open " + linkmoreGame);
}

void StartManager::showPanelWatchVideo() {
    BadLogic::pause = true;
    engine::Time::setTimeScale(0);
    showPanel(panelWatchVideo, true);
    showPanel(coinHUD, true);
}

void StartManager::hidePanelWatchVideo() {
    BadLogic::pause = false;
    showPanel(panelWatchVideo, false);
}

void StartManager::showLB() { Debug::log("show ranking"); }

void StartManager::ProfileClick() {
    showPanel(PanelProfile, true);
    Debug::log("Event show profile");
}

void StartManager::ShowPanelSpin() {
    showPanel(PanelSpin, true);
    Debug::log("Event show spin");
}

void StartManager::ShowPanelDailyVideo() {
    showPanel(PanelDailyVideo, true);
    Debug::log("Event show daily panel");
}

void StartManager::EventClickShop() { Debug::log("Event show shop"); }

engine::Routine StartManager::refreshCoinLabelLater() {
    // The wait is in real time, so a slowed or stopped time scale does not hold the label back.
    co_await engine::WaitForSecondsRealtime(kLabelRefreshDelay);
    if (selectmapMan) selectmapMan->SetTextCoin();
}

void StartManager::WatchVideo() {
    Debug::log("Event watch video coin");
    AdsController* ads = AdsController::instance.get();
    if (!ads) return;
    // The menu may be gone by the time the video ends. The callback then still pays the coins and
    // skips only the label.
    engine::Ref<StartManager> self(this);
    ads->ShowVideo(
        [self] {
            VideoBonus::pay(VideoBonus::kFixed);
            Debug::log("Event click ad shop done");
            if (self) self->startCoroutine(self->refreshCoinLabelLater());
        },
        "bonus_start");
}

void StartManager::WatchVideoGetRandomCoin() {
    Debug::log("Event watch video random coin");
    AdsController* ads = AdsController::instance.get();
    if (!ads) return;
    engine::Ref<StartManager> self(this);
    ads->ShowVideo(
        [self] {
            // The amount is drawn once and kept, so the log names the sum that was paid.
            const int amount = VideoBonus::drawRandom();
            VideoBonus::pay(amount);
            Debug::log("Event add coin:" + std::to_string(amount));
            // The returned count goes straight to the badge, which hides at zero or below.
            const int left = Saved::add(Keys::VideoMainMenuCount, -1);
            Saved::save();
            if (self) {
                self->startCoroutine(self->refreshCoinLabelLater());
                self->showVideoCount(left);
            }
        },
        "bonusrandom_start");
}
