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
/// What a class is to T. A cross cast to an interface (Fadeable) moves the pointer; the class number
/// is that of the whole object, whose layout is fixed, so the move is the same for every object of it.
struct Known {
    Answer answer = Answer::Unknown;
    std::intptr_t offset = 0; ///< from the Component to the T, for a yes
};
/// Per component class number: whether it is a T. Game objects live on the main thread only.
template <class T> inline std::vector<Known> answers;

/// The first time a class meets T: asks dynamic_cast and keeps the answer.
template <class T>
T* Learn(Component* component) {
    T* cast = dynamic_cast<T*>(component);
    if (const int index = component->typeIndex_; index >= 0) { // not attached yet: nothing to keep
        std::vector<Known>& known = answers<T>;
        if (static_cast<std::size_t>(index) >= known.size()) known.resize(index + 1);
        known[index] = cast ? Known{Answer::Is, reinterpret_cast<std::intptr_t>(cast) -
                                                    reinterpret_cast<std::intptr_t>(component)}
                            : Known{Answer::IsNot};
    }
    return cast;
}

/// dynamic_cast<T*>(component), null for null.
template <class T>
T* Cast(Component* component) {
    if (!component) return nullptr;
    const auto index = static_cast<std::size_t>(component->typeIndex_); // -1 wraps to too big
    const std::vector<Known>& known = answers<T>;
    if (index >= known.size()) return Learn<T>(component);
    const Known& k = known[index];
    if (k.answer == Answer::IsNot) return nullptr;
    if (k.answer == Answer::Unknown) return Learn<T>(component);
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
    else
        return reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(component) + k.offset);
}

} // namespace qt::ComponentType
