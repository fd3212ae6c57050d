#pragma once
// The loading screen's controller: loads the next scene in the background with its activation
// held back, fills the progress bar over five seconds of game time, and lets the scene open only
// once the bar is full and the level table is settled (a fast network still shows the whole bar,
// a slow one keeps the full bar up until the table has been settled).
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}

class Loading : public engine::Behaviour {
public:
    /// Seconds of game time the bar takes to fill.
    static constexpr float kFillSeconds = 5;

    std::shared_ptr<engine::AsyncOperation> currentLoadingOperation;
    /// The scene to open.
    std::string scenes = "Menu";
    /// The progress bar: its fill amount grows from 0 to 1.
    engine::Ref<engine::Image> process;
    /// Optional caption under the bar: the percentage, then what is still awaited.
    engine::Ref<engine::Text> txtProgress;

    void start() override;
    void fixedUpdate() override;

    /// The bar is full and the table settled: the scene may open.
    bool ready() const;

private:
    float fill_ = 0;
};
