#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

// Gathers the graphics a canvas draws, in draw order, with the node each is drawn in.
class CollectVisitor final : public UiVisitor {
public:
    CollectVisitor(std::vector<UiSystem::DrawItem>& items, float width, float height)
        : items_(items), width_(width), height_(height) {}
    void enter(const UiNode& node) override {
        // A rect that only places its children (the look-up is remembered per object).
        if (!node.rect->gameObject().getComponent<Graphic>()) return;
        // Nothing to draw outside the clip (rows of a scroll list out of view) or the output.
        RectF b = UiWalker::bounds(node.drawn, node.localRect);
        RectF limit = node.clipped ? node.clip : RectF{0, 0, width_, height_};
        constexpr float kSpill = 24;  // shadows and outlines reach a little beyond the rect
        if (b.x > limit.x + limit.w + kSpill || b.y > limit.y + limit.h + kSpill || b.x + b.w < limit.x - kSpill ||
            b.y + b.h < limit.y - kSpill)
            return;
        for (const auto& c : node.rect->gameObject().components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled()) items_.push_back({g, node});
        }
    }

private:
    std::vector<UiSystem::DrawItem>& items_;
    float width_, height_;
};

} // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world_.system<RenderSystem>().addScreenLayer(
        kScreenLayerOrder, [this](Renderer& r) { draw(r); }, [this](Renderer& r) { return prepare(r); });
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

void UiSystem::addSelectable(Selectable& selectable) { selectables_.emplace_back(&selectable); }

bool UiSystem::prepare(Renderer& renderer) {
    // The looks follow interactable switches and canvas groups set anywhere in the frame.
    std::erase_if(selectables_, [](const Ref<Selectable>& s) { return !s; });
    for (std::size_t i = 0; i < selectables_.size(); ++i)
        if (Selectable* s = selectables_[i].get(); s && s->isActiveAndEnabled()) s->refreshLook();
    items_.clear();
    const float width = static_cast<float>(renderer.width()), height = static_cast<float>(renderer.height());
    CollectVisitor visitor(items_, width, height);
    for (Canvas* c : canvasesInDrawOrder()) UiWalker::walk(*c, visitor);
    firstDrawn_ = 0;
    bool covered = false;
    for (std::size_t i = items_.size(); i-- > 0 && !covered;) {
        covered = items_[i].graphic->coversOutput(items_[i].node, width, height);
        if (covered) firstDrawn_ = i;
    }
    prepared_ = true;
    return covered;
}

void UiSystem::draw(Renderer& renderer) {
    if (!prepared_) prepare(renderer);
    prepared_ = false;
    painter_.begin(renderer);
    // What the last graphic that covers the output hides is not drawn: none of it would show.
    for (std::size_t i = firstDrawn_; i < items_.size(); ++i) {
        painter_.useClip(items_[i].node);
        items_[i].graphic->draw(painter_, items_[i].node);
    }
    painter_.resetClip();
    items_.clear();
}

} // namespace engine
