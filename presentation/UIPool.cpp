/*
 * Recycles UI objects through lists that run parallel to objectTemplates: the index of a template
 * is the index of its idle list. Start fills the lists, GetObjectForType takes an object out and
 * PoolObject puts it back. The object's name is the only link to its template, so renaming an
 * object while it is in use keeps it from returning.
 */
#include "presentation/UIPool.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <algorithm>

namespace qt {

namespace {
Ref<UIPool> last;
} // namespace

UIPool* UIPool::instance() { return last.get(); }

void UIPool::Awake() { last = Ref<UIPool>(this); }

void UIPool::Start() {
    GameObject* holder = GameObject::Create("UIPool");
    DontDestroyOnLoad(holder);
    containerObject = Ref<GameObject>(holder);
    pooledObjects.assign(objectTemplates.size(), {});
    for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
        // With amounts {5} and two templates, the first gets 5 copies and the second
        // defaultBufferAmount.
        const int amount = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
        for (int n = 0; n < amount; ++n)
            if (GameObject* copy = MakeCopy(objectTemplates[i])) PoolObject(copy);
    }
}

GameObject* UIPool::MakeCopy(const std::string& objectType) const {
    GameObject* copy = Prefabs::Instantiate(objectType);
    // PoolObject finds the list by this name, so a copy must carry exactly its template's name.
    if (copy) copy->name = objectType;
    return copy;
}

void UIPool::PoolObject(GameObject* obj) {
    if (!obj) return;
    auto it = std::find(objectTemplates.begin(), objectTemplates.end(), obj->name);
    if (it == objectTemplates.end()) return;
    const auto index = static_cast<std::size_t>(it - objectTemplates.begin());
    obj->SetActive(false);
    if (containerObject) obj->transform()->SetParent(containerObject->transform(), false);
    // objectTemplates is public and may have grown since Start; without this the index could lie
    // beyond the lists.
    pooledObjects.resize(objectTemplates.size());
    pooledObjects[index].push_back(Ref<GameObject>(obj));
}

GameObject* UIPool::GetObjectForType(const std::string& objectType, bool onlyPooled) {
    auto it = std::find(objectTemplates.begin(), objectTemplates.end(), objectType);
    if (it == objectTemplates.end()) return nullptr;
    const auto index = static_cast<std::size_t>(it - objectTemplates.begin());
    pooledObjects.resize(objectTemplates.size());
    std::vector<Ref<GameObject>>& idle = pooledObjects[index];
    std::erase_if(idle, [](const Ref<GameObject>& object) { return !object; }); // destroyed meanwhile
    if (!idle.empty()) {
        // Taken from the front while returns go to the back, so the copy idle longest is reused
        // first.
        GameObject* object = idle.front().get();
        idle.erase(idle.begin());
        object->transform()->SetParent(nullptr, false);
        object->SetActive(true);
        return object;
    }
    // A new copy enters no list here; it joins the pool when it is handed to PoolObject.
    return onlyPooled ? nullptr : MakeCopy(objectType);
}

} // namespace qt
