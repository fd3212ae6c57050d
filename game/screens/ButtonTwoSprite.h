#pragma once
// The on / off picture of a switch: `img` shows sprite `sprs[0]` while on and `sprs[1]` while off
// (names in the sprite library); `img` defaults to the image on the same object.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class ButtonTwoSprite : public engine::Behaviour {
public:
    std::array<std::string, 2> sprs;
    engine::Ref<engine::Image> img;

    void Status(bool on);
    /// The state last shown.
    bool on() const { return on_; }

private:
    bool on_ = true;
};
