/*
 * Tracks how many videos a locked map still costs and turns the offer into a claim once they are
 * watched. The SetData that takes a map fixes its price in the store the first time the map is
 * offered. A finished video goes through DoneVideo, which raises the stored count and re-reads
 * both numbers with the SetData that takes nothing. Both paths end in CheckAndUnlock, and ClaimMap
 * then stores the unlock and has the map list rebuild itself.
 */
#include "game/levels/UnlockMapByVideo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/levels/ButtonChooseMap.h"
#include "game/levels/SelectMapManager.h"
#include "game/persistence/EventController.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

// The upper bound is left out of the draw: index 20 gives 2 to 7, while index 15 gives -3 to 2,
// which ends up as 1 or 2.
int UnlockMapByVideo::drawRequirement(int index) {
    // A map early in the list would otherwise cost zero or fewer videos and unlock for nothing.
    return std::max(1, engine::Random::range(index - 18, index - 12));
}

void UnlockMapByVideo::SetData(int mapIndex, const std::string& mapKey, std::shared_ptr<const engine::Picture> picture,
                               const std::string& pictureKey) {
    key = mapKey;
    index = mapIndex;
    if (imgMap) showPicture(*imgMap, std::move(picture), pictureKey);
    if (txtName) txtName->setText(key);
    const IntKey required = Keys::videoUnlock(key, 0);
    if (!Saved::has(required)) Saved::set(required, drawRequirement(index));
    videoNum = std::max(1, Saved::get(required));
    // Written back after the clamp, so a stored requirement below one is replaced for later reads
    // too.
    Saved::set(required, videoNum);
    Saved::save();
    currentVideoNum = Saved::get(Keys::currentVideoUnlock(key));
    if (txtPriceVideo) txtPriceVideo->setText(std::to_string(currentVideoNum) + "/" + std::to_string(videoNum));
    CheckAndUnlock();
}

void UnlockMapByVideo::SetData() {
    videoNum = std::max(1, Saved::get(Keys::videoUnlock(key, 1)));
    currentVideoNum = Saved::get(Keys::currentVideoUnlock(key));
    if (txtPriceVideo) txtPriceVideo->setText(std::to_string(currentVideoNum) + "/" + std::to_string(videoNum));
    CheckAndUnlock();
}

void UnlockMapByVideo::CheckAndUnlock() {
    const bool owed = currentVideoNum < videoNum;
    if (panelBlock) panelBlock->setActive(owed);
    if (button) button->interactable = !owed;
}

void UnlockMapByVideo::WatchVideo() {
    engine::Debug::log("Event watch video unlock map");
    AdsController* ads = AdsController::instance.get();
    if (!ads) return;
    // The video can end after this offer is destroyed, so the callback holds a Ref it can test
    // instead of a bare pointer.
    engine::Ref<UnlockMapByVideo> self(this);
    ads->ShowVideo(
        [self] {
            if (self) self->DoneVideo();
        },
        "click_ads_unlock_map");
}

void UnlockMapByVideo::DoneVideo() {
    Saved::add(Keys::currentVideoUnlock(key), 1);
    Saved::save();
    SetData();
    engine::Debug::log("Event watch video unlock map done");
}

void UnlockMapByVideo::ClaimMap() {
    if (currentVideoNum < videoNum) return;
    Saved::set(Keys::unlocked(key), 1);
    Saved::save();
    // Copied before the list is rebuilt: SetSttMap may hand this same offer another map, and key
    // would then name that one in the event.
    std::string name = key;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    if (SelectMapManager* list = SelectMapManager::Instance.get()) {
        list->mapvideo1 = list->mapvideo2 = 0;
        list->SetSttMap();
    }
    EventController::UNLOCK_LEVEL(name);
}
