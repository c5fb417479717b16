#pragma once
// A list of listeners called in the order they were added: what buttons, toggles and scroll views
// raise (onClick, onValueChanged).

#include <functional>
#include <utility>
#include <vector>

namespace qt {

/// Listeners taking Args; a listener added or removed while the event runs takes effect next time.
template <class... Args>
class UIEvent {
public:
    /// A callable taking the event's arguments.
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    /// Removes the listener with this id (nothing when it is gone already).
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    /// Removes every listener.
    void RemoveAllListeners() { listeners_.clear(); }

    /// Calls every listener in order.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_; // listeners may change the list
        for (const auto& [id, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace qt
