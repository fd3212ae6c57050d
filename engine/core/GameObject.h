#pragma once
// An object in a scene: a name, tag, layer, active flag, a Transform and components.
// Created and destroyed through the World; game code holds Ref<GameObject>, never raw pointers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InheritedHooks.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    std::string name;
    Tag tag;

    int layer() const { return layer_; }
    void setLayer(int layer);
    /// Counts layer changes of every object (caches of what is on a layer compare it; only its
    /// changes mean anything).
    static std::uint64_t layerChanges() { return layerChanges_; }
    /// One integer compare; per-frame code keeps its tags as Tag constants.
    bool compareTag(const Tag& t) const { return tag == t; }
    /// Compares the text (set-up code and tests).
    bool compareTag(std::string_view t) const { return tag == t; }
    bool compareTag(const char* t) const { return tag == t; }

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    /// Handle of the scene this object belongs to (its root's); SceneManager::kDontDestroyOnLoad.
    int sceneHandle() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs awake (first time), onEnable and queues start; deactivation runs onDisable
    /// and stops the routines of every behaviour below.
    void setActive(bool active);

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        attach(std::move(owned), inheritedFrameHooks<T>());
        return c;
    }

    /// The first live component of type T. Remembered per type until the components change or
    /// the found one dies: lookups sit in per-frame paths, and a dynamic_cast compares type names.
    template <class T>
    T* getComponent() const {
        Lookup& l = lookup(lookupType<T>());
        if (l.version == componentsVersion_ && (!l.owner || l.owner->alive())) return static_cast<T*>(l.found);
        l = Lookup{l.type, componentsVersion_, nullptr, nullptr};
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    l.owner = c.get();
                    l.found = t;
                    return t;
                }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    /// Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* getComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added or removed; lets engine modules cache lookups.
    std::uint32_t componentsVersion() const { return componentsVersion_; }
    /// Bumps whenever any object's components change: caches over many objects check it first.
    static std::uint64_t componentChanges() { return componentChanges_; }
    bool destroyRequested() const { return !alive(); }
    /// Marks this object as one that a cache over the hierarchy reads (the UI layout's subtrees and
    /// their ancestors): its switching on and off then moves World::watchedStructureStamp too.
    void watchStructure() { structureWatched_ = true; }

    GameObject(World& world, std::string name);
    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().collectInChildren<T>(out, includeInactive);
    }
    struct Lookup {
        std::size_t type;
        std::uint32_t version;
        const Component* owner;  // the component found (null: none)
        void* found;             // the same, as the type looked up
    };
    static std::size_t nextLookupType();
    template <class T>
    static std::size_t lookupType() {
        static const std::size_t type = nextLookupType();
        return type;
    }
    Lookup& lookup(std::size_t type) const;
    /// `inheritedHooks`: the FrameHook bits of the hooks the component's type leaves to the base.
    void attach(std::unique_ptr<Component> c, std::uint8_t inheritedHooks);
    void parentChanged();
    void refreshActive(bool parentActive);

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    int sceneHandle_ = 0;
    std::uint32_t componentsVersion_ = 0;
    static inline std::uint64_t componentChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool removed_ = false;
    bool structureWatched_ = false;
};

inline bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject_->activeInHierarchy();
}

} // namespace engine
