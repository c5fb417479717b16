#pragma once
// "Is this component a T?" for the lookups that run every frame (GetComponent and friends). A
// dynamic_cast walks the class tree comparing type names on every call, yet the answer depends on
// the component's class alone: each class gets a small number when its component is attached, and
// each T remembers the answer per number, found by one dynamic_cast.

#include "engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace qt::ComponentType {

/// The number of a component class, dense from 0; the same class always gets the same one.
int IndexOf(const std::type_info& type);

enum class Answer : std::uint8_t { Unknown, Is, IsNot };
/// Per component class number: whether it is a T. Game objects live on the main thread only.
template <class T> inline std::vector<Answer> answers;

/// The first time a class meets T: asks dynamic_cast and keeps the answer.
template <class T>
T* Learn(Component* component) {
    T* cast = dynamic_cast<T*>(component);
    if (const int index = component->typeIndex_; index >= 0) { // not attached yet: nothing to keep
        std::vector<Answer>& known = answers<T>;
        if (static_cast<std::size_t>(index) >= known.size()) known.resize(index + 1, Answer::Unknown);
        known[index] = cast ? Answer::Is : Answer::IsNot;
    }
    return cast;
}

/// dynamic_cast<T*>(component), null for null.
template <class T>
T* Cast(Component* component) {
    if (!component) return nullptr;
    const auto index = static_cast<std::size_t>(component->typeIndex_); // -1 wraps to too big
    const std::vector<Answer>& known = answers<T>;
    const Answer answer = index < known.size() ? known[index] : Answer::Unknown;
    if (answer == Answer::IsNot) return nullptr;
    // A cross cast to an interface (Fadeable) may move the pointer, so only its "no" is kept.
    if constexpr (std::is_base_of_v<Component, T>)
        if (answer == Answer::Is) return static_cast<T*>(component);
    return Learn<T>(component);
}

} // namespace qt::ComponentType
