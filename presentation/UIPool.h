#pragma once
// A pool of UI objects made from templates (prefab names): idle copies wait inactive under the
// persistent holder "UIPool" and are handed out again instead of being made anew.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qt {

class GameObject;

class UIPool : public Behaviour {
public:
    /// The last pool created.
    static UIPool* instance();

    /// The templates, by prefab name.
    std::vector<std::string> objectTemplates;
    /// The idle copies, one list per template.
    std::vector<std::vector<Ref<GameObject>>> pooledObjects;
    /// Copies made in advance per template; templates beyond it get `defaultBufferAmount`.
    std::vector<int> amountToBuffer;
    int defaultBufferAmount = 3;
    /// The persistent holder of the idle copies.
    Ref<GameObject> containerObject;

    void Awake() override;
    /// Makes the holder and the copies made in advance.
    void Start() override;

    /// Returns `obj` to the idle list of the first template of its name (deactivated, below the
    /// holder, keeping its local placement); an object of no template's name is left alone.
    void PoolObject(GameObject* obj);
    /// An idle copy of the first template named `objectType`, detached and active; with none idle,
    /// none when `onlyPooled`, else a new copy. None for an unknown template.
    GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled);

private:
    GameObject* MakeCopy(const std::string& objectType) const;
};

} // namespace qt
