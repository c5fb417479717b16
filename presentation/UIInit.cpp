/*
 * Ties the UI manager to the world's scene events. Awake settles on a manager and registers two
 * listeners, whose numbers are kept for OnDestroy to remove them; each load then runs hide,
 * initialise and show on the manager in that order.
 */
#include "presentation/UIInit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "presentation/MyUIManager.h"

namespace qt {

void UIInit::Awake() {
    MyUIManager* manager = FindObjectOfType<MyUIManager>();
    if (!manager) manager = GameObject::Create("UIManager")->AddComponent<MyUIManager>();
    uiManager = Ref<MyUIManager>(manager);
    // The listeners belong to the world, so they hold a Ref and test it rather than rely on
    // `this`.
    Ref<UIInit> self(this);
    World& world = *World::current();
    loadedListener_ = world.AddSceneLoadedListener([self](const Scene& scene) {
        if (self) self->OnSceneLoaded(scene);
    });
    unloadedListener_ = world.AddSceneUnloadedListener([self](const Scene& scene) {
        if (self) self->OnSceneUnloaded(scene);
    });
}

void UIInit::OnDestroy() {
    // The world may already be gone at shutdown, and then there is nothing to unregister from.
    if (World* world = World::current()) {
        world->RemoveSceneLoadedListener(loadedListener_);
        world->RemoveSceneUnloadedListener(unloadedListener_);
    }
}

void UIInit::OnSceneLoaded(const Scene&) {
    if (!uiManager) return;
    // Open the panels first, so those hidden before the load are found active and registered.
    uiManager->SetUIHide();
    uiManager->InitializeUIs();
    uiManager->SetUIShow();
}

} // namespace qt
