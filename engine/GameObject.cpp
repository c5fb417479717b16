#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStamp.h"

namespace qt {

GameObject::GameObject(std::string objectName, World& world) : name(std::move(objectName)), world_(world) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = this;
    t->typeIndex_ = ComponentType::IndexOf(typeid(Transform));
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject* GameObject::Create(const std::string& objectName, Transform* parent) {
    World* world = World::current();
    if (!world) {
        Debug::LogError("GameObject::Create(" + objectName + ") without a world");
        return nullptr;
    }
    return world->NewObject(objectName, parent);
}

namespace {
// Moves whenever an object's activeSelf or parent changes, so a kept answer is known stale. One
// for every world: like the transforms' clock, objects are only changed on the main thread.
unsigned long long hierarchyClock = 0;
} // namespace

bool GameObject::activeInHierarchy() const {
    const unsigned long long now = hierarchyClock;
    // A destroyed subtree is cut from its parent without a clock move; it asks afresh.
    if (activeAt_ == now && !IsDestroyRequested()) return activeInHierarchy_;
    const Transform* parent = transform_->parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    activeAt_ = now;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    UiStamp::Bump();
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    ++hierarchyClock;
    if (!parentActive || IsDestroyRequested()) return;
    if (active)
        world_.HierarchyActivated(*this);
    else
        world_.HierarchyDeactivated(*this);
}

void GameObject::ParentChanged(bool wasActiveInHierarchy) {
    UiStamp::Bump(); // a canvas gains or loses what is under this object
    ++hierarchyClock;
    if (Transform* parent = transform_->parent()) world_.AdoptScene(*this, parent->gameObject()->sceneHandle_);
    bool now = activeInHierarchy();
    if (now == wasActiveInHierarchy || IsDestroyRequested()) return;
    if (now)
        world_.HierarchyActivated(*this);
    else
        world_.HierarchyDeactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& c = *component;
    c.typeIndex_ = ComponentType::IndexOf(typeid(c));
    components_.push_back(std::move(component));
    // Only UI elements are drawn by canvases; objects made in play (bodies, effects) are not. A
    // canvas group anywhere changes what the selectables under it allow.
    if (RectTransform::Of(*this) || ComponentType::Cast<CanvasGroup>(&c)) UiStamp::Bump();
    world_.ComponentAttached(*this, c);
}

GameObject* GameObject::Find(const std::string& objectName) {
    World* world = World::current();
    if (!world) return nullptr;
    for (GameObject* go : world->AllObjects())
        if (go->name == objectName && go->activeInHierarchy() && !go->IsDestroyRequested()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& objectTag) {
    World* world = World::current();
    if (!world) return nullptr;
    for (GameObject* go : world->AllObjects())
        if (go->tag == objectTag && go->activeInHierarchy() && !go->IsDestroyRequested()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& objectTag) {
    std::vector<GameObject*> out;
    if (World* world = World::current())
        for (GameObject* go : world->AllObjects())
            if (go->tag == objectTag && go->activeInHierarchy() && !go->IsDestroyRequested()) out.push_back(go);
    return out;
}

} // namespace qt
