/*
 * Copies the pictures already drawn into the map list on awake, then has update ask LevelPictures
 * for at most one missing picture per call, moving past a failed level too.
 */
#include "game/levels/MapPictures.h"

#include "game/levels/LevelPictures.h"
#include "game/levels/SelectMapManager.h"

void MapPictures::awake() {
    if (!list) return;
    list->imgMaps.clear();
    // A level not drawn yet takes a null entry, so picture positions match level positions.
    for (const std::string& name : levels) list->imgMaps.push_back(LevelPictures::cached(name));
    list->refreshPictures();
}

void MapPictures::update() {
    if (!list) return;
    // One slot per level, whatever else has reshaped the list's pictures meanwhile.
    if (list->imgMaps.size() != levels.size()) list->imgMaps.resize(levels.size());
    while (next_ < levels.size() && list->imgMaps[next_]) ++next_;
    if (done()) return;
    list->imgMaps[next_] = LevelPictures::get(levels[next_]);
    ++next_;
    list->refreshPictures();
}
