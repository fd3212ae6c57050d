/*
 * Runs one mission at a time: draws it at random, adds each attempt's results to its progress and
 * pays coins at the target. RefeshMission fills tempMission and copies it into the fields from
 * which setPanelTexts feeds the panel. SetCurValue is the step that can complete a mission; it
 * pays and immediately draws the next one, while the panel keeps the finished mission's text until
 * resetsaukhiHoanthanh swaps it. Panel calls are guarded, so missions also run and pay without a
 * panel.
 */
#include "game/scoring/MissionControl.h"

#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "game/economy/CoinManager.h"
#include "game/scoring/MissionManager.h"
#include "game/scoring/Rounding.h"

using engine::Random;
using scoring::nearestEven;

void MissionControl::awake() {
    Instance.claim(*this);
    curValue = 0;
    RefeshMission();
    setPanelTexts();
    if (missionMan) missionMan->TickNormal();
}

void MissionControl::onDestroy() {
    Instance.release(*this);
}

// Draws kind, target and reward together and restarts progress at zero. It leaves the panel's
// texts alone and touches only the bar, so the caller decides when the new mission becomes
// readable. The targets start at 8 or 10, which keeps the divisor of the bar's fraction above
// zero.
void MissionControl::RefeshMission() {
    indexMission = Random::range(1, 4);
    int target = 0;
    switch (indexMission) {
    case 1:
        target = Random::range(10, 25);
        tempMission.infoMission = "BODY BREAKING " + std::to_string(target) + " TIME!";
        tempMission.coinCompleted = Random::range(50, 250);
        break;
    case 2:
        target = Random::range(8, 28);
        tempMission.infoMission = "ROLL " + std::to_string(target) + " TIME!";
        tempMission.coinCompleted = Random::range(60, 300);
        break;
    default:
        target = Random::range(8, 26);
        tempMission.infoMission = "FLY " + std::to_string(target) + " SECONDS!";
        tempMission.coinCompleted = Random::range(100, 360);
        break;
    }
    tempMission.valueComplete = target;
    curValue = 0;
    infoMission = tempMission.infoMission;
    coinComplete = tempMission.coinCompleted;
    valueComplete = tempMission.valueComplete;
    status = std::to_string(nearestEven(curValue)) + "/" + std::to_string(valueComplete);
    if (missionMan) missionMan->setFill(curValue / static_cast<float>(valueComplete));
}

void MissionControl::setPanelTexts() {
    if (missionMan) missionMan->setInfoMission(std::to_string(coinComplete), infoMission, status);
}

// Only the quantity matching indexMission counts; the other two are ignored. With 6 of 10 bones
// done, an attempt with 5 more gives 11, shows "11/10" and completes.
void MissionControl::SetCurValue(float boneBreak, float flipTime, float timeAir) {
    if (indexMission == 1)
        curValue += boneBreak;
    else if (indexMission == 2)
        curValue += flipTime;
    else
        curValue += timeAir;

    // Progress is compared after rounding, so 7.6 seconds in the air already meets a target of 8.
    bool done = nearestEven(curValue) >= valueComplete;
    if (done) {
        engine::Debug::log("Nhiem vu hoan thanh!");
        CoinManager::add(tempMission.coinCompleted);
        if (missionMan) missionMan->TickCompleted();
    } else {
        engine::Debug::log("Khong hoan thanh ==!");
    }
    status = std::to_string(nearestEven(curValue)) + "/" + std::to_string(valueComplete);
    if (missionMan) {
        missionMan->setStatus(status);
        missionMan->setFill(curValue / static_cast<float>(valueComplete));
    }
    // Must follow the payment and the status text, since both read the finished mission's values
    // that this call overwrites. Progress beyond the target is dropped, not carried over.
    if (done) RefeshMission();
    completed = done;
}

// Does nothing unless the latest SetCurValue completed a mission. Call it before the next
// SetCurValue, which overwrites the flag.
void MissionControl::resetsaukhiHoanthanh() {
    if (!completed) return;
    setPanelTexts();
    if (missionMan) missionMan->TickNormal();
    completed = false;
}

void MissionControl::showMission() {
    if (missionMan) missionMan->ShowMission();
    startCoroutine(hideAfter(3));
}

engine::Routine MissionControl::hideAfter(float seconds) {
    // Waits in real time, so the panel still goes away while the time scale is 0.
    co_await engine::WaitForSecondsRealtime(seconds);
    if (missionMan) missionMan->HideMission();
}

void MissionControl::ShowMissioEndgame() {
    if (missionMan) missionMan->showMissionOnEndGame();
}

void MissionControl::hideMission() {
    if (missionMan) missionMan->HideMission();
}
