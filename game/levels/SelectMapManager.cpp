/*
 * Fills the map list from its data lists and the level table, and picks the locked maps that the
 * two video offers show. SetSttMap does the whole pass: it stores the first map as unlocked,
 * configures the buttons by their position, then leaves the offers to CheckLayoutMap. One slot
 * number indexes names, prices, buttons and level table entries, so their orders must agree.
 * UnlockMapByVideo runs the pass again after a claim and zeroes mapvideo1 and mapvideo2 first,
 * because CheckLayoutMap only fills an offer whose number is 0.
 */
#include "game/levels/SelectMapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/levels/ButtonChooseMap.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/UnlockMapByVideo.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

void SelectMapManager::awake() {
    Instance.claim(*this);
    SetSttMap();
}

void SelectMapManager::start() { SetTextCoin(); }

void SelectMapManager::onDestroy() { Instance.release(*this); }

int SelectMapManager::pictureIndexFor(int index) const {
    if (imgMaps.empty()) return -1;
    const auto& info = LevelTable::createLevel.info;
    // Template numbers start at 1 and pictures at 0: an entry with prefab 3 gives picture 2,
    // provided imgMaps holds at least three. A prefab of 0, or one past the pictures, falls
    // through to picture 0.
    if (index >= 0 && static_cast<std::size_t>(index) < info.size()) {
        const int prefab = info[static_cast<std::size_t>(index)].prefab;
        if (prefab >= 1 && static_cast<std::size_t>(prefab) <= imgMaps.size()) return prefab - 1;
    }
    return 0;
}

std::shared_ptr<const engine::Picture> SelectMapManager::pictureFor(int index) const {
    const int i = pictureIndexFor(index);
    return i < 0 ? nullptr : imgMaps[static_cast<std::size_t>(i)];
}

std::string SelectMapManager::pictureKeyFor(int index) const {
    return "level-picture:" + std::to_string(pictureIndexFor(index));
}

void SelectMapManager::SetSttMap() {
    Saved::set(Keys::unlocked(MapCatalogue::kFirstMap), 1);
    Saved::save();
    btnsChooseMap.clear();
    count = 0;
    if (btnMaps) {
        engine::Transform& list = btnMaps->transform();
        count = list.childCount();
        for (int i = 0; i < count; ++i) {
            auto* button = list.getChild(i)->gameObject().getComponent<ButtonChooseMap>();
            // A child without the component still takes a place, as null, so that position i here
            // stays map slot i for refreshPictures.
            btnsChooseMap.emplace_back(button);
            if (!button) continue;
            const auto at = static_cast<std::size_t>(i);
            button->SetImageMap(pictureFor(i), pictureKeyFor(i));
            // Slots past the end of the name list get a numbered name: slot 4 becomes "MAP 5".
            button->key = at < nameMaps.size() ? nameMaps[at] : "MAP " + std::to_string(i + 1);
            button->price = at < prices.size() ? prices[at] : 0;
            button->indexMap = i;
            button->_Start();
        }
    }
    if (LevelTable::createLevel.info.size() < static_cast<std::size_t>(count))
        engine::Debug::log("map list: the level table lists " + std::to_string(LevelTable::createLevel.info.size()) +
                           " of " + std::to_string(count) + " maps; the others show and build the first level");
    CheckLayoutMap();
}

void SelectMapManager::CheckLayoutMap() {
    int locked = 0;
    for (int m : listMapUnlockByVideo) {
        // Slot 0 is refused because 0 in mapvideo1 and mapvideo2 means that no map has been picked
        // yet.
        if (m < 1 || static_cast<std::size_t>(m) >= nameMaps.size()) continue;
        const std::string& name = nameMaps[static_cast<std::size_t>(m)];
        if (Saved::get(Keys::unlocked(name)) == 1) continue;
        ++locked;
        if (mapvideo1 == 0) {
            mapvideo1 = m;
            if (BtnVideo1) BtnVideo1->SetData(m, name, pictureFor(m), pictureKeyFor(m));
        }
        // The test against mapvideo1 keeps the map just placed in the first offer out of the
        // second. With 20, 23 and 25 locked, the offers take 20 and 23, and 25 only raises the
        // count.
        if (mapvideo2 == 0 && m != mapvideo1) {
            mapvideo2 = m;
            if (BtnVideo2) BtnVideo2->SetData(m, name, pictureFor(m), pictureKeyFor(m));
        }
    }
    if (BtnVideo1) BtnVideo1->gameObject().setActive(locked >= 1);
    if (BtnVideo2) BtnVideo2->gameObject().setActive(locked >= 2);
    if (locked > 0 && btnMaps) engine::Debug::log("map list: scrolled to " + std::to_string(btnMaps->transform().localPosition().x));
}

void SelectMapManager::refreshPictures() {
    for (std::size_t i = 0; i < btnsChooseMap.size(); ++i)
        if (btnsChooseMap[i]) btnsChooseMap[i]->SetImageMap(pictureFor(static_cast<int>(i)), pictureKeyFor(static_cast<int>(i)));
    for (UnlockMapByVideo* offer : {BtnVideo1.get(), BtnVideo2.get()})
        if (offer && offer->index > 0 && offer->imgMap)
            showPicture(*offer->imgMap, pictureFor(offer->index), pictureKeyFor(offer->index));
}

void SelectMapManager::SetTextCoin() {
    if (txtCoin) txtCoin->setText(std::to_string(CoinManager::coin));
}
