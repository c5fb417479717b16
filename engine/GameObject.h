#pragma once
// A named, tagged node of a scene: a Transform plus components.

#include "engine/Behaviour.h"
#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qt {

class World;

/// A scene object. Created with Create (or by Instantiate from a prefab), destroyed with
/// Object::Destroy; the world owns it.
class GameObject final : public Object {
    // First, beside Object's destroy flag: activeInHierarchy reads them together, and is asked
    // of many objects every frame.
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = true;
    /// The hierarchy clock activeInHierarchy_ was worked out at; none yet.
    mutable unsigned long long activeAt_ = ~0ull;

public:
    /// Makes an active object in the active scene (or under `parent`, in the parent's scene).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Activating sends Awake (first time) and OnEnable; deactivating sends OnDisable and stops
    /// the routines of its behaviours.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    /// The scene it belongs to (a build index), or -1 once it survives scene loads.
    int sceneHandle() const { return sceneHandle_; }

    /// Adds a component; outside prefab construction a behaviour is awoken at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->frameCalls_ = Behaviour::FrameCallsOf<T>();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentType::Cast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }
    /// Depth first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The same into the caller's list (emptied first), for a caller that asks every frame.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The first active object with this name, in any loaded scene.
    static GameObject* Find(const std::string& name);
    /// The first active object with this tag.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    GameObject(std::string objectName, World& world);
    /// After re-parenting: activation follows the new parent.
    void ParentChanged(bool wasActiveInHierarchy);
    void Attach(std::unique_ptr<Component> component);
    /// Into the caller's list, so a walk over a subtree builds one list, not one per object.
    template <class T> void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentType::Cast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        AppendComponents<T>(out);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    World& world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int sceneHandle_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

/// The first active and enabled behaviour (or component) of type T in the loaded scenes.
template <class T> T* FindObjectOfType();
template <class T> std::vector<T*> FindObjectsOfType();

} // namespace qt

#include "engine/World.h"

namespace qt {
template <class T> T* FindObjectOfType() {
    World* world = World::current();
    if (!world) return nullptr;
    for (GameObject* go : world->AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) {
            if (auto* b = dynamic_cast<Behaviour*>(t); b && !b->enabled()) continue;
            return t;
        }
    }
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    if (World* world = World::current())
        for (GameObject* go : world->AllObjects())
            if (go->activeInHierarchy())
                for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}
} // namespace qt
