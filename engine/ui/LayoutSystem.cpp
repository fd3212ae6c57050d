#include "engine/ui/LayoutSystem.h"

#include <bit>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool drives(const GameObject& go) {
    auto* group = go.getComponent<LayoutGroup>();
    auto* fitter = go.getComponent<ContentSizeFitter>();
    return (group && group->isActiveAndEnabled()) || (fitter && fitter->isActiveAndEnabled());
}

// FNV-1a over the values a layout depends on, a whole value at a time (it runs every frame over
// every rect of the HUD): each step is a bijection, so one changed value always changes the hash.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    Hash& word(std::uint64_t w) {
        value = (value ^ w) * 1099511628211ull;
        return *this;
    }
    Hash& add(float v) { return word(std::bit_cast<std::uint32_t>(v)); }
    Hash& add(bool v) { return word(v ? 1u : 0u); }
    Hash& add(std::uint64_t v) { return word(v); }
    Hash& add(const void* p) { return word(reinterpret_cast<std::uintptr_t>(p)); }
    Hash& add(const std::string& s) { return word(std::hash<std::string>{}(s)).word(s.size()); }
};

// The objects of a subtree, their activity and how many components they carry: cheap to walk
// (no component look-ups), and it changes whenever the parts a layout reads could have.
void shapeInto(const Transform& t, Hash& h) {
    const GameObject& go = t.gameObject();
    h.add(static_cast<const void*>(&go)).add(go.activeSelf()).add(static_cast<std::uint64_t>(go.components().size()));
    if (!go.activeSelf()) return;
    for (const Transform* child : t.children()) shapeInto(*child, h);
    h.add(static_cast<std::uint64_t>(t.childCount()));
}

std::uint64_t shapeOf(const Transform& t) {
    Hash h;
    shapeInto(t, h);
    return h.value;
}

// The chain of objects above `go` and what they carry.
std::uint64_t ancestryOf(const GameObject& go) {
    Hash h;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        h.add(static_cast<const void*>(t)).add(t->gameObject().activeSelf())
            .add(static_cast<std::uint64_t>(t->gameObject().components().size()));
    return h.value;
}

// Whether a driver above `go` lays it out already.
bool drivenFromAbove(const GameObject& go) {
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        if (drives(t->gameObject())) return true;
    return false;
}

void fitBottomUp(RectTransform& rect) {
    GameObject& go = rect.gameObject();
    if (!go.activeSelf()) return;
    for (Transform* t : rect.transform().children())
        if (auto* child = t->gameObject().getComponent<RectTransform>()) fitBottomUp(*child);
    if (auto* fitter = go.getComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled()) fitter->fit();
}

void arrangeTopDown(RectTransform& rect) {
    GameObject& go = rect.gameObject();
    if (!go.activeSelf()) return;
    if (auto* group = go.getComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) group->arrange();
    for (Transform* t : rect.transform().children())
        if (auto* child = t->gameObject().getComponent<RectTransform>()) arrangeTopDown(*child);
}

} // namespace

void LayoutSystem::add(Behaviour& driver) {
    // The driver's object and the chain above it: their switching on and off decides whether it
    // lays out, and from where.
    for (Transform* t = &driver.transform(); t; t = t->parent()) t->gameObject().watchStructure();
    Entry e;
    e.driver = &driver;
    entries_.push_back(std::move(e));
    seenValid_ = false;
}

void LayoutSystem::rebuild(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    // Fitted sizes first, innermost out (a pill is as wide as its label once the label is sized),
    // then the groups place their children from the outside in.
    fitBottomUp(root);
    arrangeTopDown(root);
}

void LayoutSystem::gather(GameObject& go, Entry& e) {
    go.watchStructure();  // an inactive child too: switching it on reshapes the subtree
    if (!go.activeSelf()) return;
    for (const auto& c : go.components()) {
        Component* p = c.get();
        if (auto* r = dynamic_cast<RectTransform*>(p)) {
            e.rects.emplace_back(r);
            r->transform().countMovesIn(&layoutInputs::changes);
        }
        else if (auto* t = dynamic_cast<Text*>(p)) {
            e.texts.emplace_back(t);
            t->markMeasuredByLayout();
        }
        else if (auto* g = dynamic_cast<LayoutGroup*>(p)) e.groups.emplace_back(g);
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(p)) e.fitters.emplace_back(f);
        else if (auto* l = dynamic_cast<LayoutElement*>(p)) e.elements.emplace_back(l);
    }
    for (Transform* child : go.transform().children()) gather(child->gameObject(), e);
}

std::uint64_t LayoutSystem::inputsOf(const Entry& e) const {
    Hash h;
    auto* rs = world_.findSystem<RenderSystem>();
    h.add(rs && rs->renderer());  // measured text or estimated
    if (const RectTransform* root = e.root.get(); root && !(root->anchorMin() == root->anchorMax())) {
        Vector2 own = root->size();  // a stretched root follows its parent
        h.add(own.x).add(own.y);
    }
    // A part gone since the gathering: the shape changes too, but count it here as well.
    auto gone = [&h](const auto& ref) { return !ref && (h.add(-1.0f), true); };
    for (const auto& ref : e.rects) {
        if (gone(ref)) continue;
        const RectTransform* r = ref.get();
        Vector3 p = r->transform().localPosition();
        const Vector2 size = r->sizeDelta(), min = r->anchorMin(), max = r->anchorMax(), pivot = r->pivot();
        h.add(size.x).add(size.y).add(min.x).add(min.y).add(max.x).add(max.y).add(pivot.x).add(pivot.y).add(p.x).add(p.y);
    }
    for (const auto& ref : e.texts)
        if (!gone(ref)) h.add(ref->text()).add(ref->fontSize()).add(ref->bold()).add(ref->lineSpacing()).add(ref->enabled());
    for (const auto& ref : e.groups)
        if (!gone(ref)) h.add(ref->settingsKey()).add(ref->enabled());
    for (const auto& ref : e.fitters)
        if (!gone(ref))
            h.add(static_cast<float>(ref->horizontalFit())).add(static_cast<float>(ref->verticalFit())).add(ref->enabled());
    for (const auto& ref : e.elements)
        if (!gone(ref))
            h.add(ref->ignoreLayout()).add(ref->minWidth()).add(ref->minHeight()).add(ref->preferredWidth())
                .add(ref->preferredHeight()).add(ref->flexibleWidth()).add(ref->flexibleHeight()).add(ref->enabled());
    return h.value;
}

std::uint64_t LayoutSystem::liveOf(const Entry& e) {
    Hash h;
    for (const auto& ref : e.rects) h.add(static_cast<bool>(ref));
    auto parts = [&h](const auto& refs) {
        for (const auto& ref : refs) h.add(ref && ref->enabled());
    };
    parts(e.texts);
    parts(e.groups);
    parts(e.fitters);
    parts(e.elements);
    return h.value;
}

void LayoutSystem::take(Entry& e, const void* measurer, Vector2 output) const {
    e.inputs = inputsOf(e);
    e.takenAt = layoutInputs::changes;
    e.takenMeasurer = measurer;
    e.takenOutput = output;
    e.live = liveOf(e);
}

LayoutSystem::Watch LayoutSystem::watchNow() const {
    // A world's systems last as long as it does: once found, they are kept.
    if (!renderSystem_) renderSystem_ = world_.findSystem<RenderSystem>();
    if (!uiSystem_) uiSystem_ = world_.findSystem<UiSystem>();
    Renderer* r = renderSystem_ ? renderSystem_->renderer() : nullptr;
    return {layoutInputs::changes, world_.watchedStructureStamp(), r, uiSystem_ ? uiSystem_->outputSize() : Vector2{}};
}

void LayoutSystem::onLateUpdate() {
    // Nothing any layout reads was set, moved, added or removed since the last pass: every entry
    // would find its inputs as they were.
    const Watch now = watchNow();
    if (seenValid_ && now == seen_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.driver; });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        Behaviour* d = e.driver.get();
        if (!d || !d->isActiveAndEnabled()) continue;
        GameObject& go = d->gameObject();
        bool moved = false;  // gathered again, or under another chain
        if (const std::uint64_t stamp = world_.watchedStructureStamp(); e.checked != stamp) {
            e.checked = stamp;
            // Two drivers on one object (a group and a fitter) lay it out once.
            e.twin = false;
            for (std::size_t j = 0; j < i && !e.twin; ++j)
                e.twin = entries_[j].driver && &entries_[j].driver->gameObject() == &go &&
                         entries_[j].driver->isActiveAndEnabled();
            if (e.twin) continue;
            if (std::uint64_t chain = ancestryOf(go); !e.laidOut || chain != e.ancestry) {
                moved = true;
                e.ancestry = chain;
                for (Transform* t = go.transform().parent(); t; t = t->parent()) t->gameObject().watchStructure();
                e.outermost = !drivenFromAbove(go);
            }
            if (e.outermost) moved = regatherIfReshaped(e, go) || moved;
        }
        if (e.twin || !e.outermost || !e.root) continue;
        if (e.laidOut) {
            // Objects switched on and off elsewhere: no value this entry reads was set since it
            // took its inputs, and its parts are as alive and enabled as they were.
            if (!moved && e.takenAt == layoutInputs::changes && e.takenMeasurer == now.measurer &&
                e.takenOutput == now.output && e.live == liveOf(e))
                continue;
            const std::uint64_t before = e.inputs;
            take(e, now.measurer, now.output);
            if (e.inputs == before) continue;
        }
        rebuild(*e.root);
        // What the layout wrote is part of what it reads next time: only outside changes count.
        take(e, now.measurer, now.output);
        e.laidOut = true;
    }
    // What the layouts wrote counts as seen, as their inputs above do.
    seen_ = watchNow();
    seenValid_ = true;
}

bool LayoutSystem::regatherIfReshaped(Entry& e, GameObject& go) {
    const std::uint64_t shape = shapeOf(go.transform());
    if (e.laidOut && shape == e.shape) return false;
    e.shape = shape;
    e.root = go.getComponent<RectTransform>();
    e.rects.clear();
    e.texts.clear();
    e.groups.clear();
    e.fitters.clear();
    e.elements.clear();
    gather(go, e);
    e.laidOut = false;
    return true;
}

} // namespace engine
