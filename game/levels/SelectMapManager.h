#pragma once
// The menu's map list: one button per map slot (in order under `btnMaps`), configured from the
// store and the level table, plus the two video offers for the first locked maps of the video
// list; shows the coin balance on the list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
class Text;
struct Picture;
}
class ButtonChooseMap;
class UnlockMapByVideo;

class SelectMapManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<SelectMapManager> Instance;

    /// Its children, in order, are the map buttons.
    engine::Ref<engine::GameObject> btnMaps;
    std::vector<engine::Ref<ButtonChooseMap>> btnsChooseMap;
    engine::Ref<engine::Text> txtCoin;
    /// Level pictures by template index (table entry `prefab` − 1).
    std::vector<std::shared_ptr<const engine::Picture>> imgMaps;
    std::vector<std::string> nameMaps;
    std::vector<int> prices;
    int count = 0;
    std::vector<int> listMapUnlockByVideo;
    int mapvideo1 = 0, mapvideo2 = 0;
    engine::Ref<UnlockMapByVideo> BtnVideo1, BtnVideo2;
    engine::Ref<engine::GameObject> effect1, effect2;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void SetSttMap();
    void CheckLayoutMap();
    void SetTextCoin();
    /// Shows the current pictures on every map button and video offer.
    void refreshPictures();

    /// The picture index map slot `index` shows under the level table in use: the table entry's
    /// template, or the first one (the level the attempt builds) when the entry or template is
    /// missing; -1 when there are no pictures.
    int pictureIndexFor(int index) const;

private:
    std::shared_ptr<const engine::Picture> pictureFor(int index) const;
    /// The upload-cache name of the picture map slot `index` shows.
    std::string pictureKeyFor(int index) const;
};
