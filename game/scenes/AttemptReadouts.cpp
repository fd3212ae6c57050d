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
    // The total is looked at only while its card is open: in flight nothing shows it.
    if (summaryTotal && ScoreManager::Instance && (!summary || summary->activeSelf())) {
        // Written out only when the total moved (or the label was changed from elsewhere).
        const int total = ScoreManager::Instance->totalScore;
        if (shownTotalText_.empty() || total != shownTotal_ || summaryTotal->text() != shownTotalText_) {
            shownTotal_ = total;
            shownTotalText_ = std::to_string(total);
            summaryTotal->setText(shownTotalText_);
        }
    }
}
