#pragma once
// The HUD's booster column (template "ui/BoosterBar"): the magnet, flyer and double-coins buttons
// with their stock badges, the marker shown while double coins is armed, and the flyer's steering
// stick, all bound by the HUD template to its GUIManager. This behaviour answers the "+" on each
// button, which opens the booster panel for that kind.
#include "engine/core/Behaviour.h"

class BoosterBar : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/BoosterBar";

    void OpenBuyMagnet();
    void OpenBuyFlyer();
    void OpenBuyX2();
};
