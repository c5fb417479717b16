#pragma once
// A part of a game object. Behaviours (scripts with a lifecycle) derive from Behaviour.

#include "engine/Object.h"

#include <string>
#include <vector>

namespace qt {

class GameObject;
class Transform;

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
    GameObject* gameObject_ = nullptr;
};

} // namespace qt
