#pragma once
// Base of everything that lives in a scene (game objects and their components), and Ref<T>, the
// handle game code keeps across frames: it reads as null as soon as the target is destroyed.
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// Shared by an object and every Ref to it; `alive` drops to false the moment destroy is requested.
struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Read from the object itself (per-frame paths ask it of every component they meet); the
    /// shared Lifetime says the same to the Refs that outlive the object.
    bool alive() const { return alive_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

protected:
    void adoptLifetime(std::shared_ptr<Lifetime> l) {
        lifetime_ = std::move(l);
        alive_ = lifetime_->alive;
    }

private:
    friend class World;
    /// Destroy was requested: the object and every Ref to it read dead from now on.
    void markDestroyed() {
        alive_ = false;
        lifetime_->alive = false;
    }
    std::shared_ptr<Lifetime> lifetime_;
    bool alive_ = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifetime() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

} // namespace engine
