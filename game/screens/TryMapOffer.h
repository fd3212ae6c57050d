#pragma once
// The offer to play a locked map once after a rewarded video: its picture and name (of the map
// the HUD chose, BadLogic::mapTrying) and the handlers of its video and close buttons, which act
// through the HUD.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}

class TryMapOffer : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/PanelTryMap";

    engine::Ref<engine::Image> imgMap;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Button> btnClose;

    void onEnable() override;

    void WatchVideo();
    void Close();
};
