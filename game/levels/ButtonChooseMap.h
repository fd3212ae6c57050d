#pragma once
// One map button of the map list: shows the map's name, picture and price, hides its lock when
// the map is unlocked, buys the map with coins, and opens the attempt on the map when chosen.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Picture;
}

/// Shows `picture` (null: the empty frame) in a map picture frame, under `cacheKey`.
void showPicture(engine::Image& image, std::shared_ptr<const engine::Picture> picture, const std::string& cacheKey);

class ButtonChooseMap : public engine::Behaviour {
public:
    /// The map's name: its store key and its label.
    std::string key;
    int price = 0;
    /// The lock overlay with the price, shown while the map is locked.
    engine::Ref<engine::GameObject> panelBlock;
    engine::Ref<engine::Text> txtPrice, txtName;
    bool unlocked = false;
    engine::Ref<engine::Image> imgMap;
    int indexMap = 0;

    void start() override;
    /// Refreshes the button from the store.
    void _Start();
    /// Shows `picture`; `cacheKey` names it for the renderer's upload cache.
    void SetImageMap(std::shared_ptr<const engine::Picture> picture, const std::string& cacheKey);
    /// Buys the map when the balance covers its price; too few coins shake the menu's coin label.
    void clickUnlock();
    /// Opens the attempt on this map (an unlocked map only).
    void clickChooseMap();

private:
    engine::Routine delayLoadScene();
    bool choosing_ = false;
};
