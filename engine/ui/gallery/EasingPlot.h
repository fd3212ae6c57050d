#pragma once
// A small plot of one easing curve (progress across, eased value up) with a dot that runs along
// it on unscaled time. Gallery-only graphic.
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"

namespace engine {

class EasingPlot final : public Graphic {
public:
    Ease curve = Ease::Linear;
    /// Eased values shown bottom to top; back and elastic curves overshoot 0..1.
    float valueMin = -0.45f, valueMax = 1.45f;
    float lineWidth = 2.5f;
    Color guideColor = Color(1, 1, 1, 0.10f);
    Color dotColor = Color::white();
    /// Seconds for one run of the dot (it rests at the end for a moment).
    float period = 2.4f;

    EasingPlot() { raycastTarget = false; }
    void draw(UiPainter& painter, const UiNode& node) override;
};

} // namespace engine
