#pragma once
// A rounded pill with a coin and an amount that grows with its digits (its template lays it out
// with a row and content-size fitting). With `followsBalance` it shows the coin balance and
// refreshes on every coin change; otherwise it shows whatever setAmount last gave it (a reward,
// a price). Template: "ui/CoinPill".
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class CoinPill : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/CoinPill";

    engine::Ref<engine::Text> txtAmount;
    bool followsBalance = false;

    void setAmount(std::int64_t amount);

    void awake() override;
    void onEnable() override;
};
