/*
 * Drives the mission panel by passing texts and colours to its widgets and triggers to its
 * animator. Showing activates the object first and then fires a trigger; hiding only fires one,
 * and the object stays active until eventAimHide runs. _disableAnim can switch the animator off
 * between animations, which is why each show or hide enables it again before its trigger. Widgets
 * are checked one by one, so a partly wired panel still updates the rest.
 */
#include "game/scoring/MissionManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;

void MissionManager::showMissionOnEndGame() {
    // Comes before the animator check, so a panel without an animator still appears.
    gameObject().setActive(true);
    if (!animator) return;
    animator->setEnabled(true);
    animator->setTrigger("showend");
}

void MissionManager::ShowMission() {
    gameObject().setActive(true);
    if (!animator) return;
    animator->setEnabled(true);
    animator->setTrigger("show");
}

void MissionManager::HideMission() {
    if (!animator) return;
    animator->setEnabled(true);
    animator->setTrigger("hide");
}

void MissionManager::setInfoMission(const std::string& cointake, const std::string& info,
                                    const std::string& txtstatic) {
    if (txtCoinCompleted) txtCoinCompleted->setText(cointake);
    if (txtInfoMission) txtInfoMission->setText(info);
    setStatus(txtstatic);
}

void MissionManager::setStatus(const std::string& txtstatic) {
    if (txtStatic) txtStatic->setText(txtstatic);
}

void MissionManager::setFill(float amount) {
    if (fillAmount) fillAmount->setFillAmount(amount);
}

// Colours the progress and mission texts together; the reward text keeps its own colour.
void MissionManager::tint(Color c) {
    if (txtStatic) txtStatic->color = c;
    if (txtInfoMission) txtInfoMission->color = c;
}

void MissionManager::TickCompleted() { tint(colorCompleted); }
void MissionManager::TickNormal() { tint(Color::white()); }

void MissionManager::eventAimHide() { gameObject().setActive(false); }

void MissionManager::_disableAnim() {
    if (animator) animator->setEnabled(false);
}
