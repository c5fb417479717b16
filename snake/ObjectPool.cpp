/*
 * Lends out objects by template name and takes them back for reuse. Start fills one idle list per
 * template, GetObjectForType takes from that list or makes a new copy, and PoolObject puts the
 * object back, either when called directly or through the timed PoolAfter. An object finds its
 * list by its own name, so it must keep its template's name while it is out.
 */
#include "snake/ObjectPool.h"

#include "engine/Debug.h"
#include "engine/Prefabs.h"

#include <algorithm>

namespace qt {

namespace {
Ref<ObjectPool>& Current() {
    static Ref<ObjectPool> current;
    return current;
}
} // namespace

ObjectPool* ObjectPool::instance() { return Current().get(); }

void ObjectPool::Awake() { Current() = Ref<ObjectPool>(this); }

void ObjectPool::Start() {
    containerObject = Ref<GameObject>(GameObject::Create("ObjectPool"));
    pooledObjects.assign(objectTemplates.size(), {});
    for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
        // With two amounts and three templates, the third template gets defaultBufferAmount
        // copies.
        const int amount = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
        for (int n = 0; n < amount; ++n) {
            GameObject* copy = Prefabs::Instantiate(objectTemplates[i]);
            if (!copy) break;
            PoolObject(copy);
        }
    }
}

int ObjectPool::TemplateIndex(const std::string& name) const {
    auto it = std::find(objectTemplates.begin(), objectTemplates.end(), name);
    return it == objectTemplates.end() ? -1 : static_cast<int>(it - objectTemplates.begin());
}

GameObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled, float rePoolDelay) {
    const int index = TemplateIndex(objectType);
    if (index < 0) {
        Debug::LogWarning("ObjectPool: no template named '" + objectType + "'");
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (static_cast<std::size_t>(index) < pooledObjects.size()) {
        auto& idle = pooledObjects[index];
        std::erase_if(idle, [](const Ref<GameObject>& o) { return !o; }); // destroyed meanwhile
        if (!idle.empty()) {
            // The object idle longest goes out first. It leaves the container before it is
            // activated.
            obj = idle.front().get();
            idle.erase(idle.begin());
            obj->transform()->SetParent(nullptr);
            obj->SetActive(true);
        }
    }
    if (!obj) {
        if (onlyPooled) return nullptr;
        obj = Prefabs::Instantiate(objectType); // named like its template
        if (!obj) return nullptr;
    }
    // The timer runs on the pool, not on the object, and counts real time, so a changed time scale
    // does not stretch it. The object may be destroyed during the wait, which is why PoolAfter
    // tests its reference.
    if (rePoolDelay != -1) StartCoroutine(PoolAfter(Ref<GameObject>(obj), rePoolDelay));
    return obj;
}

Coroutine ObjectPool::PoolAfter(Ref<GameObject> obj, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    if (obj) PoolObject(obj.get());
}

void ObjectPool::PoolObject(GameObject* obj) {
    if (!obj) return;
    const int index = TemplateIndex(obj->name);
    if (index < 0) {
        Debug::LogWarning("ObjectPool: '" + obj->name + "' is no template of the pool; left as it is");
        return;
    }
    // Makes the lists when an object is handed in before Start has built them.
    if (static_cast<std::size_t>(index) >= pooledObjects.size()) pooledObjects.resize(objectTemplates.size());
    auto& idle = pooledObjects[index];
    // An object handed back twice must not be handed out twice.
    if (std::find(idle.begin(), idle.end(), Ref<GameObject>(obj)) != idle.end()) return;
    obj->SetActive(false);
    if (containerObject) obj->transform()->SetParent(containerObject->transform(), true);
    idle.emplace_back(obj);
}

} // namespace qt
