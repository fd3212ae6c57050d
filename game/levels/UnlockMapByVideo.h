#pragma once
// A video offer of the map list: a locked map earned by watching rewarded videos. Shows the
// progress ("2/5"), counts each watched video, and once enough were watched claims the map.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Picture;
}

class UnlockMapByVideo : public engine::Behaviour {
public:
    std::string key;
    /// Videos required (at least one) and watched so far.
    int videoNum = 1;
    int currentVideoNum = 0;
    /// Covers the claim while videos are still owed; its own button watches the next video.
    engine::Ref<engine::GameObject> panelBlock;
    engine::Ref<engine::Text> txtPriceVideo, txtName;
    /// The offer's claim button, enabled once enough videos were watched.
    engine::Ref<engine::Button> button;
    int index = 0;
    engine::Ref<engine::Image> imgMap;

    /// Shows map `index` named `key`; draws its video requirement once and stores it.
    void SetData(int index, const std::string& key, std::shared_ptr<const engine::Picture> picture,
                 const std::string& pictureKey = {});
    /// Re-reads both counts from the store.
    void SetData();
    void CheckAndUnlock();
    void WatchVideo();
    void DoneVideo();
    void ClaimMap();

    /// The requirement drawn for a video map at `index` (uniform from index − 18 to index − 13),
    /// never below one video.
    static int drawRequirement(int index);
};
