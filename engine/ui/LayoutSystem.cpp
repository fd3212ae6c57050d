#include "engine/ui/LayoutSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool drives(const GameObject& go) {
    auto* group = go.getComponent<LayoutGroup>();
    auto* fitter = go.getComponent<ContentSizeFitter>();
    return (group && group->isActiveAndEnabled()) || (fitter && fitter->isActiveAndEnabled());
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

void LayoutSystem::add(Behaviour& driver) { drivers_.emplace_back(&driver); }

void LayoutSystem::rebuild(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    // Fitted sizes first, innermost out (a pill is as wide as its label once the label is sized),
    // then the groups place their children from the outside in.
    fitBottomUp(root);
    arrangeTopDown(root);
}

void LayoutSystem::onLateUpdate() {
    std::erase_if(drivers_, [](const Ref<Behaviour>& d) { return !d; });
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        Behaviour* d = drivers_[i].get();
        if (!d || !d->isActiveAndEnabled() || drivenFromAbove(d->gameObject())) continue;
        // Two drivers on one object (a group and a fitter) lay it out once.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = drivers_[j] && &drivers_[j]->gameObject() == &d->gameObject() && drivers_[j]->isActiveAndEnabled();
        if (seen) continue;
        if (auto* rect = d->gameObject().getComponent<RectTransform>()) rebuild(*rect);
    }
}

} // namespace engine
