/*
 * Tracks each pointer from down to up in presses_. A down hit-tests the canvases, picks one
 * handler for the press and one for dragging by climbing from the graphic hit, and stores both;
 * moves and the up then go to those handlers wherever the pointer is. Handlers are held with a Ref
 * to their component and fetched through get() before use, because a callback may destroy a
 * widget. The same tree walk also resolves names to screen positions for scripted input.
 */
#include "engine/ui/EventSystem.h"

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

// Keeps the last (so topmost) graphic under the point that takes the pointer.
class HitVisitor final : public UiVisitor {
public:
    explicit HitVisitor(Vector2 p) : point_(p) {}
    void enter(const UiNode& node) override {
        if (!node.blocksRaycasts) return;
        if (node.clipped && !node.clip.contains(point_)) return;
        // Most nodes carry no graphic at all (the look-up is remembered), and few one that takes the
        // pointer: the components are cast and the inverse made only where it can matter.
        if (!node.rect->gameObject().getComponent<Graphic>()) return;
        bool mapped = false;
        Vector2 local;
        for (const auto& c : node.rect->gameObject().components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (!mapped) {
                // A node whose layout cannot be inverted, such as one scaled to zero, has no local
                // point to test and so takes no hit.
                if (!uimath::invertible(node.layout)) return;
                local = node.layout.inverse().apply(point_);
                mapped = true;
            }
            if (g->hit(local, node.localRect)) {
                // Overwritten by each later hit, which is drawn on top; the group's interactable
                // state is kept with it so that a locked widget still stops the pointer.
                graphic = g;
                interactable = node.interactable;
            }
        }
    }
    Graphic* graphic = nullptr;
    bool interactable = true;

private:
    Vector2 point_;
};

// Compares the path from its last part upwards, one parent per part: "Shop/Buy" needs an object
// "Buy" whose direct parent is "Shop". What lies above the first part is not checked, so a plain
// name matches at any depth.
bool pathMatches(const GameObject& go, std::string_view path) {
    const Transform* t = &go.transform();
    while (!path.empty()) {
        std::size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
    }
    return true;
}

class FindVisitor final : public UiVisitor {
public:
    explicit FindVisitor(std::string_view path) : path_(path) {}
    void enter(const UiNode& node) override {
        if (pathMatches(node.rect->gameObject(), path_)) found = UiWalker::bounds(node.layout, node.localRect).center();
    }
    std::optional<Vector2> found;

private:
    std::string_view path_;
};

} // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    InputSystem& input = world.system<InputSystem>();
    input.addPointerListener([this](const PointerEvent& e) { return handlePointer(e); });
    input.setTargetResolver([this](const std::string& name) { return targetPosition(name); });
}

EventSystem::Hit EventSystem::hitTest(Vector2 screen) const {
    std::vector<Canvas*> canvases = world_.system<UiSystem>().canvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        HitVisitor v(screen);
        UiWalker::walk(**it, v);
        if (v.graphic) return {v.graphic, v.interactable};
    }
    return {};
}

Graphic* EventSystem::raycast(Vector2 screen) const { return hitTest(screen).graphic; }

// Climbs from the graphic to the nearest enabled component that takes the press or drag, so a
// label inside a button leads to the button. The search ends at the root canvas, after that
// canvas's own components were tried.
EventSystem::Handler EventSystem::findHandler(Graphic* hit, bool forDrag) {
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (!c->alive() || !c->enabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (forDrag ? h->takesDrag() : h->takesPress())) return {c.get(), h};
        }
        if (auto* canvas = t->gameObject().getComponent<Canvas>(); canvas && canvas->isRoot()) break;
    }
    return {};
}

bool EventSystem::handlePointer(const PointerEvent& e) {
    switch (e.type) {
    case PointerEvent::Type::Down: return onDown(e);
    case PointerEvent::Type::Move: return onMove(e);
    case PointerEvent::Type::Up: return onUp(e);
    }
    return false;
}

bool EventSystem::onDown(const PointerEvent& e) {
    if (auto it = presses_.find(e.pointerId); it != presses_.end()) {
        // The up of an earlier press never came: finish it where it was last seen, without a click.
        Press stale = it->second;
        // Copied and erased before the handlers run, so they find no press left for this pointer.
        presses_.erase(it);
        PointerEventData d{e.pointerId, stale.lastPosition, stale.pressPosition, {}};
        if (auto* h = stale.press.get()) h->pointerUp(d);
        if (auto* h = stale.drag.get(); h && stale.dragging) h->endDrag(d);
    }
    Hit hit = hitTest(e.position);
    Handler press = hit.graphic ? findHandler(hit.graphic, false) : Handler{};
    // A press on anything but the focused widget, empty space included, drops the focus.
    if (Selectable* s = selected_.get(); s && press.owner.get() != s) setSelected(nullptr);
    // Returning before a press is stored lets the game have this pointer: its later moves are not
    // claimed either.
    if (!hit.graphic) return false;

    Press p;
    p.press = press;
    // Press and drag may belong to different widgets, such as a button inside a scrolling list;
    // which of them wins is settled by whether the pointer moves far enough.
    p.drag = findHandler(hit.graphic, true);
    p.groupInteractable = hit.interactable;
    p.pressPosition = p.lastPosition = e.position;
    presses_[e.pointerId] = p;
    if (auto* h = p.press.get(); h && p.groupInteractable && h->reactsToPointer())
        h->pointerDown({e.pointerId, e.position, e.position, {}});
    else
        presses_[e.pointerId].press = {};  // a widget that did not see the down gets no up
    return true;
}

bool EventSystem::onMove(const PointerEvent& e) {
    auto it = presses_.find(e.pointerId);
    if (it == presses_.end()) return false;
    Press& p = it->second;
    PointerEventData d{e.pointerId, e.position, p.pressPosition, e.position - p.lastPosition};
    p.lastPosition = e.position;
    PointerHandler* dragger = p.drag.get();
    // The pointer still belongs to the UI when nothing takes the drag, so the move is claimed.
    if (!dragger) return true;
    if (!p.dragging) {
        // With the threshold at 10, a press at x = 100 moved to 106 stays a press. Moving on to
        // 112 starts the drag: beginDrag gets the last step, 6, and the first drag gets the whole
        // 12.
        bool far = Vector2::distance(e.position, p.pressPosition) >= dragThreshold;
        if (!p.groupInteractable || !dragger->reactsToPointer() || !(far || dragger->dragsAtOnce())) return true;
        p.dragging = true;
        dragger->beginDrag(d);
        d.delta = e.position - p.pressPosition;  // the content keeps up with the finger
    }
    dragger->drag(d);
    return true;
}

bool EventSystem::onUp(const PointerEvent& e) {
    auto it = presses_.find(e.pointerId);
    // Without a tracked press there is nobody to notify; the result only says whether the pointer
    // was released over the UI.
    if (it == presses_.end()) return hitTest(e.position).graphic != nullptr;
    Press p = it->second;
    presses_.erase(it);
    PointerEventData d{e.pointerId, e.position, p.pressPosition, e.position - p.lastPosition};
    PointerHandler* pressed = p.press.get();
    if (pressed) pressed->pointerUp(d);
    if (p.dragging)
        if (auto* h = p.drag.get()) h->endDrag(d);
    // The second get() is needed because pointerUp or endDrag may have destroyed the widget. A
    // press that became a drag never clicks.
    if (pressed && !p.dragging && p.press.get() && pressed->reactsToPointer()) {
        Hit now = hitTest(e.position);
        Handler at = now.graphic ? findHandler(now.graphic, false) : Handler{};
        // A click needs the release to lead to the same handler as the down, though the graphic
        // hit may differ, say the label first and the background later.
        if (at.get() == pressed && now.interactable) pressed->pointerClick(d);
    }
    return true;
}

void EventSystem::setSelected(Selectable* s) {
    Selectable* old = selected_.get();
    if (old == s) return;
    // Stored before the callbacks, so selected() already returns the new widget inside onDeselect
    // and onSelect.
    selected_ = s;
    if (old) old->onDeselect();
    if (s) s->onSelect();
}

std::optional<Vector2> EventSystem::targetPosition(const std::string& name) const {
    std::vector<Canvas*> canvases = world_.system<UiSystem>().canvasesInDrawOrder();
    // Front canvas first, matching hitTest; within one canvas the last match in walk order wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        FindVisitor v(name);
        UiWalker::walk(**it, v);
        if (v.found) return v.found;
    }
    return std::nullopt;
}

} // namespace engine
