#pragma once
// The root of a screen-space UI tree. Layout happens in canvas units of a reference resolution
// (1280 × 720); the whole canvas is scaled to the output keeping the aspect ratio.
//
// Scale modes: Fit (default) uses min(outputW / refW, outputH / refH), so the reference layout
// always fits on screen and the extra length of a wider or taller output goes to the stretching
// anchors. MatchWidth / MatchHeight scale by one side only.
//
// Canvases draw in sortingOrder (ties: the order they were enabled); the pointer goes to the top
// widget, so a canvas with a higher order covers and blocks the ones below. A Canvas below another
// canvas acts as a plain rect of the outer one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class Canvas final : public Component {
public:
    enum class ScaleMode { Fit, MatchWidth, MatchHeight };

    int sortingOrder = 0;
    /// The size the layout is made for; set through the setter, which tells the layout pass.
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 size) { layoutInputs::change(referenceResolution_, size); }
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { layoutInputs::change(scaleMode_, mode); }

    /// Output pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas's size in canvas units (the output size divided by the scale factor).
    Vector2 size() const;
    /// The output this canvas draws to, in pixels.
    Vector2 outputSize() const;
    /// Canvas units (origin bottom-left, y up) to output pixels (origin top-left, y down).
    Affine2 canvasToScreen() const;
    /// True when no Canvas sits above this one.
    bool isRoot() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    Vector2 referenceResolution_{1280, 720};
    ScaleMode scaleMode_ = ScaleMode::Fit;
};

} // namespace engine
