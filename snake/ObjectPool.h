#pragma once
// The scene's pool of short-lived objects, addressed by template (prefab) name: snake segments
// and every effect. Idle objects wait, deactivated, under one container object.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace qt {

class ObjectPool : public Behaviour {
public:
    /// The pool of the running scene: the one created last.
    static ObjectPool* instance();

    /// The templates by prefab name; a template is addressed by that name.
    std::vector<std::string> objectTemplates;
    /// One list of idle objects per template, made when the pool starts.
    std::vector<std::vector<Ref<GameObject>>> pooledObjects;
    /// How many copies of each template are made when the pool starts.
    std::vector<int> amountToBuffer;
    /// The start count of templates beyond the end of amountToBuffer.
    int defaultBufferAmount = 3;
    /// The parent of every idle object.
    Ref<GameObject> containerObject;

    /// An active object made from the template of that name, or nullptr when there is no such
    /// template, or when `onlyPooled` and none is idle. Unless `rePoolDelay` is -1, the object
    /// goes back to the pool after that many seconds of real time.
    GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled, float rePoolDelay);
    /// Deactivates the object and keeps it for reuse; an object of no template is left alone.
    void PoolObject(GameObject* obj);

    void Awake() override;
    void Start() override;

private:
    /// The index of the first template with that name, or -1.
    int TemplateIndex(const std::string& name) const;
    Coroutine PoolAfter(Ref<GameObject> obj, float seconds);
};

} // namespace qt
