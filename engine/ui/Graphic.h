#pragma once
// Base of everything a canvas draws (Image, Text). A graphic that is a raycast target also stops
// the pointer: the event goes to the nearest widget at or above it in the hierarchy.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class RectTransform;
class UiPainter;
struct UiNode;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// Draws into the node's rect; `node.drawn` maps local units to output pixels.
    virtual void draw(UiPainter& painter, const UiNode& node) = 0;
    /// True when draw will paint every pixel of the output opaquely, so that nothing drawn before
    /// it can show (what it hides is not drawn). False unless a graphic can prove it.
    virtual bool coversOutput(const UiNode&, float /*outputWidth*/, float /*outputHeight*/) const { return false; }
    /// Whether a point in local units (relative to the pivot) hits this graphic.
    virtual bool hit(Vector2 local, const RectF& rect) const { return rect.contains(local); }

    RectTransform* rectTransform() const;

protected:
    /// The colour to draw with: own colour times the tints and group alphas above.
    Color finalColor(const UiNode& node) const;
};

} // namespace engine
