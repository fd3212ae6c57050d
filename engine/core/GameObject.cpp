#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    transform_->gameObject_ = this;
    transform_->transform_ = transform_;
    transform_->adoptLifetime(lifetime());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    const int next = layer < 0 || layer > 31 ? 0 : layer;
    if (next == layer_) return;
    layer_ = next;
    ++layerChanges_;
}

int GameObject::sceneHandle() const { return transform_->root().gameObject().sceneHandle_; }

std::size_t GameObject::nextLookupType() {
    static std::size_t next = 0;
    return next++;
}

GameObject::Lookup& GameObject::lookup(std::size_t type) const {
    for (Lookup& l : lookups_)
        if (l.type == type) return l;
    // Version one behind: the first use fills it in.
    lookups_.push_back({type, componentsVersion_ - 1, nullptr, nullptr});
    return lookups_.back();
}

void GameObject::attach(std::unique_ptr<Component> c, std::uint8_t inheritedHooks) {
    Component& ref = *c;
    ref.gameObject_ = this;
    ref.transform_ = transform_;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    ++componentChanges_;
    world_->hierarchyChanged();
    world_->componentAttached(ref, inheritedHooks);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->objectToggled(true, structureWatched_);
    if (world_->building()) return;
    Transform* p = transform_->parent();
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::parentChanged() {
    if (world_->building()) return;
    Transform* p = transform_->parent();
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && alive();
    if (now == activeInHierarchy_) {
        // Everything below an object inactive in the hierarchy is inactive too, so nothing there
        // can change: showing a panel does not walk every hidden subtree inside it.
        if (!now) return;
    } else {
        activeInHierarchy_ = now;
        world_->objectToggled(false, structureWatched_);
        for (auto& c : components_)
            if (Behaviour* b = c->asBehaviour(); b && b->alive()) world_->recheck(*b);
        // Index loops: hooks may add components or children while we walk.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!c.alive()) continue;
            if (now)
                world_->activate(c);
            else
                world_->deactivate(c);
            if (activeInHierarchy_ != now) return;  // a hook toggled us again; it finished the walk
        }
    }
    const auto& kids = transform_->children();
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().refreshActive(activeInHierarchy_);
}

} // namespace engine
