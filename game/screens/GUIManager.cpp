#include "game/screens/GUIManager.h"
#include "game/screens/StartManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelGift.h"
#include "game/hazards/FireworkScript.h"
#include "game/persistence/Datacontroller.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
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

void setActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->setActive(active);
}
} // namespace

void GUIManager::awake() {
    Instance.claim(*this);
    CoinManager::changed.connect(*this, [this](int) { UpdateTextCoin(); });
    CoinManager::GetCoin();
    BadLogic::playing = false;
    BadLogic::pause = false;
    fake = BadLogic::fake;
    for (auto* go : {&btnZoomOn, &btnDone, &btnNext, &btnPrev, &mission, &btnVehicle, &btnCharacter})
        setActive(*go, !fake);
}

void GUIManager::start() {
    setActive(panelUIGPL, true);
    disable_txtCountdown();
    hideButtonEject();
    if (missionControl) missionControl->showMission();
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    setActive(Joystick, false);
    bindBoosters();
    BadLogic::x2 = false;
    setActive(statusVehicle, false);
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
    if (count > 0 && textStatus) textStatus->setText(std::to_string(count));
}

void GUIManager::onDestroy() {
    Instance.release(*this);
}

void GUIManager::update() {
    if (Input::getKeyDown(Key::Escape)) {
        if (shopOpen())
            closeShops();
        else
            pressPause();
    }
    if (devKeys && Input::getKeyDown(Key::E)) showEndScreen();
}

void GUIManager::pressPause() {
    // Esc is the pause button: it opens whatever that button opens, and only while it is offered.
    if (auto* button = btnPause ? btnPause->getComponent<engine::Button>() : nullptr) button->click();
}

void GUIManager::_Countdown(const std::string& text) {
    if (!txtCountdown) return;
    if (!txtCountdown->enabled()) txtCountdown->setEnabled(true);
    txtCountdown->setText(text);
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
    BadLogic::magnet = BadLogic::flyer = BadLogic::x2 = false;
    resetBoosterButtons();
    BadLogic::pause = true;
    Time::setTimeScale(0);
    if (GetGift) {
        GetGift = false;
        if (PanelGift) PanelGift->Open();
    }
    showEndScreen();
    if (fireWork) fireWork->_Play();
    if (ControlManager) ControlManager->_OnEndGame();
    setActive(btnPause, false);
    if (scoreEndGame) scoreEndGame->SetPointForCurrentLevel();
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
        // Every third ordinary end considers the try-a-map offer (which arrives with the map list).
        if (BadLogic::countShowtry >= 3) BadLogic::countShowtry = 0;
    }
    BadLogic::countShowRate = engine::saturatingAdd(BadLogic::countShowRate, 1);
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
    BadLogic::pause = false;
    if (fireWork) fireWork->resetGO();
    setActive(btnPause, true);
    engine::Debug::log("Event click reset");
}

void GUIManager::ClickToMenu() {
    if (Datacontroller::instance) Datacontroller::instance->ShowInter("click_tomenu");
    BadLogic::trying = false;
    engine::Debug::log("Event click_menu");
    engine::World::current().scenes().loadScene("Menu");
}

void GUIManager::BtnSelectLevel() {
    if (Datacontroller::instance) Datacontroller::instance->ShowInter("click_toselectlevel");
    BadLogic::trying = false;
    StartManager::showSelectLevel = true;
    engine::World::current().scenes().loadScene("Menu");
    engine::Debug::log("====show select level:True");
}
