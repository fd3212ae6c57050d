#pragma once
// A list of listeners a widget calls back (a button's click, a field's end of edit). Listeners
// may add or remove listeners, or destroy the widget, while they run: invoke works on a copy.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for removeListener.
    int addListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void invoke(Args... args) const {
        std::vector<Entry> copy = listeners_;
        for (const Entry& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine
