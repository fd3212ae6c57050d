#pragma once
// A change notice that objects subscribe to. Each subscription belongs to an Object: once that
// object is destroyed the subscription is skipped and dropped, so a label that goes away
// without unsubscribing is never called. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Signal {
public:
    /// Calls `handler` on every emit while `owner` lives.
    void connect(const Object& owner, std::function<void(Args...)> handler) {
        slots_.push_back({owner.lifetime(), &owner, std::move(handler)});
    }
    /// Drops every subscription of `owner`.
    void disconnect(const Object& owner) {
        for (Slot& s : slots_)
            if (s.owner == &owner) s.owner = nullptr;
        prune();
    }
    /// Calls the live subscribers in subscription order. Subscriptions made by a handler take
    /// effect from the next emit; one dropped by a handler is not called again.
    void emit(Args... args) {
        prune();
        ++emitting_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!alive(slots_[i])) continue;
            auto handler = slots_[i].handler;  // the slot may be dropped while it runs
            handler(args...);
        }
        --emitting_;
        prune();
    }
    std::size_t size() const { return slots_.size(); }
    void clear() {
        for (Slot& s : slots_) s.owner = nullptr;
        prune();
    }

private:
    struct Slot {
        std::weak_ptr<Lifetime> life;
        const Object* owner;
        std::function<void(Args...)> handler;
    };
    static bool alive(const Slot& s) {
        auto life = s.life.lock();
        return s.owner && life && life->alive;
    }
    /// Slots are only marked while an emit walks them, and removed once none does.
    void prune() {
        if (emitting_ == 0) std::erase_if(slots_, [](const Slot& s) { return !alive(s); });
    }
    std::vector<Slot> slots_;
    int emitting_ = 0;
};

} // namespace engine
