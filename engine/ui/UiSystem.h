#pragma once
// Keeps the enabled root canvases and draws them as one screen layer of the RenderSystem (layer
// order 0: after the world, below overlays with a higher order), in canvas sortingOrder. A
// graphic that covers the whole output opaquely (a screen's backdrop) hides everything drawn
// before it, the world included: that is not drawn. The pressed and disabled looks of the
// selectables are brought up to date just before a frame is drawn, so frames nobody draws skip them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWalker.h"

namespace engine {

class Canvas;
class Graphic;
class Renderer;
class Selectable;
class World;

class UiSystem final : public System {
public:
    static constexpr int kScreenLayerOrder = 0;

    explicit UiSystem(World& world);

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    /// Root canvases, lowest sortingOrder first (ties: the one enabled first).
    std::vector<Canvas*> canvasesInDrawOrder() const;

    /// The output size: the installed renderer's, or the size set here when there is none
    /// (headless runs without drawing, tests); 1280 × 720 by default.
    Vector2 outputSize() const;
    void setOutputSize(Vector2 size) { fallbackSize_ = size; }

    /// Keeps the look of `selectable` current in drawn frames (from its awake on).
    void addSelectable(Selectable& selectable);

    /// What a graphic is drawn with: the node the walk found it in.
    struct DrawItem {
        Graphic* graphic;
        UiNode node;
    };
    /// Gathers this frame's graphics in draw order; true when one of them covers the whole
    /// output opaquely (nothing under the UI needs drawing this frame).
    bool prepare(Renderer& renderer);
    /// Draws the graphics from the last one that covers the output on (prepares first unless
    /// prepare ran since the last draw).
    void draw(Renderer& renderer);

private:
    struct Entry {
        Canvas* canvas;
        long sequence;
    };
    World& world_;
    std::vector<Entry> canvases_;
    std::vector<Ref<Selectable>> selectables_;
    long nextSequence_ = 0;
    Vector2 fallbackSize_{1280, 720};
    UiPainter painter_;
    std::vector<DrawItem> items_;
    std::size_t firstDrawn_ = 0;
    bool prepared_ = false;
};

} // namespace engine
