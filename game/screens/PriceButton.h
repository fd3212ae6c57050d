#pragma once
// A buy button: a coin and the price on a pill button. A tap pays through the coin rule
// (CoinManager::spend) and fires onBought; without enough coins nothing is paid and onTooPoor
// fires (a shop shakes its coin label). With `dimWhenTooPoor` the button is disabled instead while
// the balance is short, refreshed on every coin change. An owner may set `canBuy` to refuse a
// purchase outright (nothing paid, nothing fired). Template: "ui/PriceButton".
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class Text;
}

class PriceButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/PriceButton";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtPrice;
    int price = 0;
    bool dimWhenTooPoor = false;
    engine::UiEvent<> onBought;
    engine::UiEvent<> onTooPoor;
    /// When set and false, a tap does nothing at all.
    std::function<bool()> canBuy;

    void setPrice(int value);
    /// What a tap does.
    void buy();

    void awake() override;
    void onEnable() override;

private:
    void refresh();
};
