/*
 * Runs the attempt's interface from scene entry to the way out. On start it hides the panels and
 * picks a locked map to offer; each frame it routes Escape to the shops, the settings or the pause
 * panel. OnEndGame freezes time and brings up the results, ClickAgain undoes that for another
 * attempt, and the menu and try actions load a scene instead. The BadLogic flags are shared state
 * that outlasts this object, so they are set again at each entry. Delays run on real time because
 * pause and attempt end set the time scale to 0.
 */
#include "game/screens/GUIManager.h"
#include "game/screens/StartManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelGift.h"
#include "game/hazards/FireworkScript.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/PanelRate.h"
#include "game/screens/PauseManager.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/SoundScript.h"
#include "game/scoring/MissionControl.h"
#include "game/scoring/MissionManager.h"
#include "game/scoring/ScoreEndGame.h"
#include "game/vehicles/VehicleSelectManager.h"

using engine::Input;
using engine::Key;
using engine::Time;

namespace {
// Real seconds before the vehicle badge is counted, and the length of the coin shake.
constexpr float kBadgeDelay = 1;
constexpr float kShakeSeconds = 0.45f;

// Scene references are optional, so an empty one is skipped.
void setActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->setActive(active);
}
} // namespace

void GUIManager::awake() {
    Instance.claim(*this);
    // The label listens before the balance is fetched, so a change signalled during that call is
    // not missed.
    CoinManager::changed.connect(*this, [this](int) { UpdateTextCoin(); });
    CoinManager::GetCoin();
    // An attempt left from its end screen leaves pause set to true, so the new scene clears it
    // here.
    BadLogic::playing = false;
    BadLogic::pause = false;
    fake = BadLogic::fake;
    // Both cases are written, so these controls do not depend on the state the scene gave them.
    for (auto* go : {&btnZoomOn, &btnDone, &btnNext, &btnPrev, &mission, &btnVehicle, &btnCharacter})
        setActive(*go, !fake);
}

void GUIManager::start() {
    setActive(panelUIGPL, true);
    disable_txtCountdown();
    hideButtonEject();
    if (missionControl) missionControl->showMission();
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    if (pauseManager) pauseManager->gameObject().setActive(false);
    setActive(PanelTryMap, false);
    // The map is picked once here, so repeated offers in this scene name the same map.
    RandomMaptoTry();
    // Read as 0 when the menu never stored it (the menu's own default is a full countdown).
    time = Saved::has(Keys::time) ? Saved::get(Keys::time) : 0;
    setActive(Joystick, false);
    bindBoosters();
    BadLogic::x2 = false;
    startCoroutine(rewardCountdown());
    setActive(statusVehicle, false);
    // The object is passed as a parameter, not captured: the lambda is a temporary, and its
    // captures would be gone when the coroutine resumes. The reference is checked again after the
    // wait because the scene may have ended.
    startCoroutine([](engine::Ref<GUIManager> self) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(kBadgeDelay);
        if (self) self->UpdateStatusVehicle();
    }(this));
}

void GUIManager::AnimNotEnoughCoin() {
    if (!Hud) return;
    Hud->setEnabled(true);
    Hud->rebind();
    Hud->setTrigger("shake");
    // The wait ends even at time scale 0. The animator may be destroyed meanwhile, so it is held
    // by reference and checked before it is rewound and switched off.
    startCoroutine([](engine::Ref<engine::Animator> hud) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(kShakeSeconds);
        if (!hud) co_return;
        hud->rebind();
        hud->setEnabled(false);
    }(Hud));
}

void GUIManager::OnClick_Vehicle() {
    if (vehicleSelect) vehicleSelect->ShowVehicleSelect();
    engine::Debug::log("Event click vehicle");
}

void GUIManager::OnClick_Character() {
    if (characterSelect) characterSelect->ShowCharacterSelect();
}

void GUIManager::HideSelectVehicle() {
    if (vehicleSelect) vehicleSelect->HideVehicleSelect();
    // A visit to the shop can change what the balance still buys, so the badge is counted again.
    UpdateStatusVehicle();
}

void GUIManager::HideSelectCharacter() {
    if (characterSelect) characterSelect->HideCharacterSelect();
}

bool GUIManager::shopOpen() const {
    return (vehicleSelect && vehicleSelect->panel && vehicleSelect->panel->activeInHierarchy()) ||
           (characterSelect && characterSelect->panel && characterSelect->panel->activeInHierarchy());
}

void GUIManager::closeShops() {
    if (vehicleSelect && vehicleSelect->panel && vehicleSelect->panel->activeInHierarchy()) HideSelectVehicle();
    if (characterSelect && characterSelect->panel && characterSelect->panel->activeInHierarchy()) HideSelectCharacter();
}

void GUIManager::UpdateStatusVehicle() {
    const int count = vehicleSelect ? vehicleSelect->CheckStatus() : 0;
    setActive(statusVehicle, count > 0);
    // The number is written only when the badge shows; at 0 the hidden label keeps its old text.
    if (count > 0 && textStatus) textStatus->setText(std::to_string(count));
}

void GUIManager::onDestroy() {
    Instance.release(*this);
}

void GUIManager::update() {
    if (Input::getKeyDown(Key::Escape)) {
        // Shops come first, so one press closes the shop and does not also open the pause panel.
        if (shopOpen())
            closeShops();
        else
            pressPause();
    }
    // This skips OnEndGame, so the end counters and booster flags stay as they are.
    if (devKeys && Input::getKeyDown(Key::E)) showEndScreen();
}

void GUIManager::pressPause() {
    // Esc is the pause button: it opens whatever that button opens, and only while it is offered;
    // on the pause panel it closes the settings opened from there first, then resumes.
    SoundMusicManager* settings = SoundMusicManager::Instance.get();
    if (settings && settings->settingPanel && settings->settingPanel->activeSelf()) return settings->BtnCloseSetting();
    if (paused()) return hidePause();
    if (auto* button = btnPause ? btnPause->getComponent<engine::Button>() : nullptr) button->click();
}

bool GUIManager::paused() const { return pauseManager && pauseManager->gameObject().activeSelf(); }

void GUIManager::showPause() {
    // Without a panel nothing is frozen, since the player would have no panel to resume from.
    // hidePause has no such condition and restores time in either case.
    if (!pauseManager) return;
    if (auto* panel = pauseManager->gameObject().getComponent<PanelAnimator>()) panel->show();
    else pauseManager->gameObject().setActive(true);
    BadLogic::pause = true;
    Time::setTimeScale(0);
}

void GUIManager::hidePause() {
    if (pauseManager) pauseManager->gameObject().setActive(false);
    Time::setTimeScale(1);
    BadLogic::pause = false;
}

void GUIManager::_Countdown(const std::string& text) {
    if (!txtCountdown) return;
    if (!txtCountdown->enabled()) txtCountdown->setEnabled(true);
    txtCountdown->setText(text);
    // Callers may repeat the same text, and the tick sounds only when it changes: "3", "3", "2"
    // gives two ticks. Hiding the label does not clear `st`, so showing the same text again stays
    // silent.
    if (text != st) {
        st = text;
        if (SoundScript::Instance) SoundScript::Instance->_PlayTick();
    }
}

void GUIManager::disable_txtCountdown() {
    if (txtCountdown && txtCountdown->enabled()) txtCountdown->setEnabled(false);
}

void GUIManager::showEndScreen() {
    if (scoreEndGame) scoreEndGame->SHOW();
    if (missionControl && missionControl->missionMan) missionControl->missionMan->showMissionOnEndGame();
}

void GUIManager::OnEndGame() {
    // Boosters last for one attempt, so their flags are dropped before the buttons are reset.
    BadLogic::magnet = BadLogic::flyer = BadLogic::x2 = false;
    resetBoosterButtons();
    BadLogic::pause = true;
    Time::setTimeScale(0);
    if (GetGift) {
        // Cleared before the panel opens, so one collected box opens it once.
        GetGift = false;
        if (PanelGift) PanelGift->Open();
    }
    showEndScreen();
    if (fireWork) fireWork->_Play();
    if (ControlManager) ControlManager->_OnEndGame();
    setActive(btnPause, false);
    if (scoreEndGame) scoreEndGame->SetPointForCurrentLevel();
    // A try is a single attempt: its end hides the retry button and does not count towards the
    // next offer. The flag is cleared only here, after the results have been shown and the points
    // set.
    if (BadLogic::trying) {
        BadLogic::trying = false;
        if (btnRePlay) btnRePlay->gameObject().setActive(false);
    } else {
        ++BadLogic::countShowtry;
        if (btnRePlay) {
            btnRePlay->interactable = true;
            btnRePlay->gameObject().setActive(true);
        }
        if (btnTomenu1) btnTomenu1->gameObject().setActive(true);
        if (btnTomenu2) btnTomenu2->gameObject().setActive(false);
        // The first and second ordinary ends only count; the third sets the counter back to 0 and
        // makes the offer. The counter restarts even when no map is locked.
        if (BadLogic::countShowtry >= kEndsBetweenTryOffers) {
            BadLogic::countShowtry = 0;
            if (showTry) startCoroutine(showTryOffer());
        }
    }
    // Tries count here too. The sum saturates, so it cannot wrap round below the threshold after
    // very many attempts.
    BadLogic::countShowRate = engine::saturatingAdd(BadLogic::countShowRate, 1);
    if (BadLogic::countShowRate >= kEndsBeforeRate && Saved::get(Keys::ShowRate) == 0) {
        // The flag is stored before the prompt opens, so the prompt does not return even if the
        // game is closed while it is up.
        Saved::set(Keys::ShowRate, 1);
        Saved::save();
        if (PanelRate) PanelRate->open();
    }
}

void GUIManager::_reset() {
    if (ControlManager) ControlManager->click_Reset(true);
}

void GUIManager::_PanelUIGPLStatus(bool status) { setActive(panelUIGPL, status); }

void GUIManager::showButtonEject() { setActive(goBtnEject, true); }

void GUIManager::hideButtonEject() { setActive(goBtnEject, false); }

void GUIManager::UpdateTextCoin() {
    if (txtCoinmain) txtCoinmain->setText(std::to_string(CoinManager::coin));
}

void GUIManager::ClickAgain() {
    if (ControlManager) ControlManager->click_Reset(true);
    if (missionControl) {
        missionControl->resetsaukhiHoanthanh();
        missionControl->showMission();
    }
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    Time::setTimeScale(1);
    // Clearing pause also cancels a try offer still waiting, because showTryOffer checks this flag
    // after its delay.
    BadLogic::pause = false;
    if (fireWork) fireWork->resetGO();
    setActive(btnPause, true);
    engine::Debug::log("Event click reset");
}

void GUIManager::ClickToMenu() {
    if (Datacontroller::instance) Datacontroller::instance->ShowInter("click_tomenu");
    BadLogic::trying = false;
    // Leaving a try puts back the map played before it: the locked map is not the current one.
    if (mapBeforeTry >= 0) {
        BadLogic::nameMap = mapBeforeTry;
        // Back to -1, the mark for no map held, so the next exit leaves the current map alone.
        mapBeforeTry = -1;
    }
    engine::Debug::log("Event click_menu");
    engine::World::current().scenes().loadScene("Menu");
}

void GUIManager::RandomMaptoTry() {
    // The first map is always unlocked (the map list writes it so whenever it opens), so it is
    // never offered, even before the map list has ever run.
    std::vector<int> locked;
    for (size_t i = 1; i < mapKeys.size(); ++i)
        if (Saved::get(Keys::unlocked(mapKeys[i])) == 0) locked.push_back(static_cast<int>(i));
    showTry = !locked.empty();
    if (!showTry) return;
    // The list holds map indices: with maps 2 and 5 locked it is {2, 5}, and mapTrying becomes 2
    // or 5, not a position in the list.
    BadLogic::mapTrying = locked[static_cast<size_t>(rng_.range(0, static_cast<int>(locked.size())))];
    if (imgMap && !imgMaps.empty()) {
        const auto at = static_cast<size_t>(BadLogic::mapTrying);
        imgMap->setSprite(at < imgMaps.size() ? imgMaps[at] : imgMaps.front());
    }
}

engine::Routine GUIManager::showTryOffer() {
    // OnEndGame has stopped game time, so a wait in game seconds would not finish.
    co_await engine::WaitForSecondsRealtime(kTryOfferDelay);
    // Only over the end screen it was made for: after a quick retry it would cover the next throw.
    if (!BadLogic::pause || paused()) co_return;
    if (!PanelTryMap) co_return;
    if (auto* panel = PanelTryMap->getComponent<PanelAnimator>()) panel->show();
    else PanelTryMap->setActive(true);
}

void GUIManager::WatchVideoToTryMap() {
    // The video can end after this object is destroyed, so the callback holds a checked reference
    // instead of a bare `this`. The map loads only from that callback.
    engine::Ref<GUIManager> self(this);
    if (AdsController* ads = AdsController::instance.get())
        ads->ShowVideo([self] {
            if (self) self->LoadTryMap();
        }, "trymap");
    engine::Debug::log("Event watch video to try map");
}

void GUIManager::LoadTryMap() {
    BadLogic::trying = true;
    // Only the first try records the map. From map 1, a try on map 4 stores 1; another try started
    // before returning to the menu keeps 1, not 4. The value is static, so it survives the scene
    // load.
    if (mapBeforeTry < 0) mapBeforeTry = BadLogic::nameMap;
    BadLogic::nameMap = BadLogic::mapTrying;
    engine::World::current().scenes().loadScene("TEST");
    engine::Debug::log("Event watch video to try map done");
}

void GUIManager::ClosePanelTry() { setActive(PanelTryMap, false); }

engine::Routine GUIManager::rewardCountdown() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1);
        // From 2 the stored values are 1, then 0, and the routine ends. A start at 0 gives -1
        // after one second, which is why the value is set to 0 and stored again below.
        time = engine::saturatingAdd(time, -1);
        Saved::set(Keys::time, time);
        if (time > 0) continue;
        time = 0;
        Saved::set(Keys::time, time);
        Saved::save();
        co_return;
    }
}

void GUIManager::BtnAnUI() {
    countAnUI = engine::saturatingAdd(countAnUI, 1);
    // Taps one to four do nothing visible; the fifth makes the count 5 and passes. The mode is
    // kept on Datacontroller, and AnUI reads it from there.
    if (countAnUI <= kTapsBeforeHiddenUi || !Datacontroller::instance) return;
    Datacontroller::instance->anUI = true;
    AnUI();
}

void GUIManager::AnUI() {
    if (!Datacontroller::instance || !Datacontroller::instance->anUI) return;
    // Objects stay active and only their colours change, so the layout is untouched.
    anUIColor.a = 0;
    // The colour alone would leave gradients, lips, borders and text shadows on screen.
    for (const auto& img : anImg) {
        if (!img) continue;
        img->color = anUIColor;
        // Replaced only where a top colour exists, so a plain image does not gain a gradient.
        if (img->topColor) img->topColor = anUIColor;
        img->shadowColor.a = 0;
        img->borderColor.a = 0;
    }
    for (const auto& text : anText) {
        if (!text) continue;
        text->color = anUIColor;
        text->shadowColor.a = 0;
        text->outlineColor.a = 0;
    }
}

void GUIManager::BtnSelectLevel() {
    if (Datacontroller::instance) Datacontroller::instance->ShowInter("click_toselectlevel");
    BadLogic::trying = false;
    // This flag is static and must be set before the load, so that the menu scene finds it when it
    // starts.
    StartManager::showSelectLevel = true;
    engine::World::current().scenes().loadScene("Menu");
    engine::Debug::log("====show select level:True");
}
