#pragma once
// The static slots through which managers are reached (`GUIManager::Instance`). A manager claims
// its slot in awake, so whichever object is activated first, every start already finds it.
//   SceneSingleton<T>: the first copy created keeps the slot; the slot empties when it is
//                      destroyed (with its scene).
//   LongLivedSingleton<T>: the first copy keeps the slot and survives scene loads; a later copy
//                      destroys its own game object.
// Every slot registers itself with Statics, so Statics::resetAll() empties all of them.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class SceneSingleton {
public:
    SceneSingleton() {
        Statics::onReset([this] { slot_.reset(); });
    }
    SceneSingleton(const SceneSingleton&) = delete;
    SceneSingleton& operator=(const SceneSingleton&) = delete;

    /// From awake: takes the slot unless a live copy holds it. True when `self` holds it.
    bool claim(T& self) {
        if (!slot_) slot_ = &self;
        return slot_.get() == &self;
    }
    /// From onDestroy: empties the slot if `self` held it.
    void release(const T& self) {
        if (slot_.get() == &self) slot_.reset();
    }

    T* get() const { return slot_.get(); }
    T* operator->() const { return slot_.get(); }
    explicit operator bool() const { return static_cast<bool>(slot_); }
    operator Ref<T>() const { return slot_; }
    void reset() { slot_.reset(); }

protected:
    Ref<T> slot_;
};

template <class T>
class LongLivedSingleton : public SceneSingleton<T> {
public:
    /// From awake: the first copy keeps the slot and is kept across scene loads; a second
    /// copy destroys its game object and gets false (its awake should stop there).
    bool claim(T& self) {
        if (this->slot_ && this->slot_.get() != &self) {
            self.gameObject().world().destroy(&self.gameObject());
            return false;
        }
        this->slot_ = &self;
        self.gameObject().world().dontDestroyOnLoad(&self.gameObject());
        return true;
    }
};

} // namespace engine
