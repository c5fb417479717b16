#pragma once
// Bases of the long-lived managers. Singleton<T>: found or created on first use, survives scene
// loads, later copies destroyed. SimpleSingleton<T>: looked up in the running scene only.

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

#include <string>
#include <typeinfo>

namespace qt {

/// The type's name without namespace, for naming created manager objects.
std::string ManagerTypeName(const std::type_info& type);

template <class T>
class Singleton : public Behaviour {
public:
    /// The one instance: the recorded one, else one found in the loaded scenes, else a new object
    /// named after the type that survives scene loads.
    static T* Instance() {
        if (!instance_) {
            T* found = FindObjectOfType<T>();
            if (!found) {
                GameObject* go = GameObject::Create(ManagerTypeName(typeid(T)));
                instance_ = Ref<T>(go->AddComponent<T>());
                DontDestroyOnLoad(go);
                return instance_.get();
            }
            instance_ = Ref<T>(found);
        }
        return instance_.get();
    }
    /// An instance exists.
    static bool IsActive() { return static_cast<bool>(instance_); }

    /// Records the first copy (surviving scene loads) and destroys later ones, then calls
    /// AwakeSingleton on the kept copy only.
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = Ref<T>(self);
            DontDestroyOnLoad(gameObject());
        } else if (instance_.get() != self) {
            Object::Destroy(gameObject());
            return;
        }
        AwakeSingleton();
    }

protected:
    /// The manager's own Awake, run once on the instance that is kept.
    virtual void AwakeSingleton() {}

private:
    static inline Ref<T> instance_;
};

template <class T>
class SimpleSingleton : public Behaviour {
public:
    /// The instance in the running scene, looked up again when the recorded one is gone; never created.
    static T* Instance() {
        if (!instance_) instance_ = Ref<T>(FindObjectOfType<T>());
        return instance_.get();
    }

private:
    static inline Ref<T> instance_;
};

} // namespace qt
