#include "game/scenes/AttemptReadouts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/scoring/ScoreManager.h"

void AttemptReadouts::lateUpdate() {
    if (poseTitle && control) {
        int i = control->currentIndexPose;
        const std::string& title =
            control->fake ? fakeTitle : (i >= 0 && static_cast<size_t>(i) < titles.size() ? titles[static_cast<size_t>(i)] : fakeTitle);
        if (poseTitle->text() != title) poseTitle->setText(title);
    }
    if (powerFill && powerTrack && powerTrack->activeSelf() != powerFill->activeSelf())
        powerTrack->setActive(powerFill->activeSelf());
    if (runningTotal && summary && runningTotal->activeSelf() == summary->activeSelf())
        runningTotal->setActive(!summary->activeSelf());
    if (summaryTotal && ScoreManager::Instance) {
        std::string total = std::to_string(ScoreManager::Instance->totalScore);
        if (summaryTotal->text() != total) summaryTotal->setText(total);
    }
}
