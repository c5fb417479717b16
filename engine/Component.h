#pragma once
// A part of a game object. Behaviours (scripts with a lifecycle) derive from Behaviour.

#include "engine/Object.h"

#include <string>
#include <vector>

namespace qt {

class Component;
class GameObject;
class Transform;

namespace ComponentType {
template <class T> T* Cast(Component* component);
template <class T> T* Learn(Component* component);
}

/// A component attached to exactly one game object for its whole life.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    template <class T> friend T* ComponentType::Cast(Component* component);
    template <class T> friend T* ComponentType::Learn(Component* component);
    GameObject* gameObject_ = nullptr;
    int typeIndex_ = -1; ///< its class's number in ComponentType, set when attached
};

} // namespace qt
