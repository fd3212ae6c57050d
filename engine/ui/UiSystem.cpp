#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

class DrawVisitor final : public UiVisitor {
public:
    explicit DrawVisitor(UiPainter& painter) : painter_(painter) {}
    void enter(const UiNode& node) override {
        // Nothing to draw outside the clip (rows of a scroll list out of view) or the output.
        RectF b = UiWalker::bounds(node.drawn, node.localRect);
        RectF limit = node.clipped ? node.clip : RectF{0, 0, painter_.outputWidth(), painter_.outputHeight()};
        constexpr float kSpill = 24;  // shadows and outlines reach a little beyond the rect
        if (b.x > limit.x + limit.w + kSpill || b.y > limit.y + limit.h + kSpill || b.x + b.w < limit.x - kSpill ||
            b.y + b.h < limit.y - kSpill)
            return;
        for (const auto& c : node.rect->gameObject().components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            painter_.useClip(node);
            g->draw(painter_, node);
        }
    }

private:
    UiPainter& painter_;
};

} // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world_.system<RenderSystem>().addScreenLayer(kScreenLayerOrder, [this](Renderer& r) { draw(r); });
}

void UiSystem::addCanvas(Canvas* canvas) {
    if (std::any_of(canvases_.begin(), canvases_.end(), [canvas](const Entry& e) { return e.canvas == canvas; }))
        return;
    canvases_.push_back({canvas, nextSequence_++});
}

void UiSystem::removeCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Entry& e) { return e.canvas == canvas; });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Entry> sorted;
    for (const Entry& e : canvases_)
        if (e.canvas->alive() && e.canvas->isRoot()) sorted.push_back(e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return a.canvas->sortingOrder != b.canvas->sortingOrder ? a.canvas->sortingOrder < b.canvas->sortingOrder
                                                                 : a.sequence < b.sequence;
    });
    std::vector<Canvas*> out;
    out.reserve(sorted.size());
    for (const Entry& e : sorted) out.push_back(e.canvas);
    return out;
}

Vector2 UiSystem::outputSize() const {
    if (auto* rs = world_.findSystem<RenderSystem>(); rs && rs->renderer())
        return {static_cast<float>(rs->renderer()->width()), static_cast<float>(rs->renderer()->height())};
    return fallbackSize_;
}

void UiSystem::draw(Renderer& renderer) {
    painter_.begin(renderer);
    DrawVisitor visitor(painter_);
    for (Canvas* c : canvasesInDrawOrder()) UiWalker::walk(*c, visitor);
    painter_.resetClip();
}

} // namespace engine
