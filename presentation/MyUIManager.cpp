/*
 * Keeps UI scenes in a map by object name and shows or hides them through it. InitializeUIs must
 * run first, because until then every lookup fails and panel requests have no effect.
 */
#include "presentation/MyUIManager.h"

#include "engine/GameObject.h"
#include "presentation/UIName.h"
#include "presentation/UIScene.h"

namespace qt {

namespace {
Ref<MyUIManager> instance;
constexpr const char* Panels[] = {UIName::UIEvaluate, UIName::UICommondialog, UIName::UIResurengeDialog};
} // namespace

MyUIManager* MyUIManager::Instance() { return instance.get(); }

void MyUIManager::Awake() { instance = Ref<MyUIManager>(this); }

void MyUIManager::InitializeUIs() {
    mUIScene.clear();
    for (UIScene* scene : FindObjectsOfType<UIScene>()) {
        // Hiding comes before registering, so a second scene with a taken name is hidden too,
        // though it cannot be opened by name.
        scene->SetVisible(false);
        mUIScene.try_emplace(scene->gameObject()->name, scene);
    }
}

void MyUIManager::SetVisible(const std::string& name, bool visible) {
    // An unknown name counts as hidden: closing it ends here, and opening it finds nothing in
    // OpenScene.
    if (IsVisible(name) == visible) return;
    if (visible) OpenScene(name);
    else CloseScene(name);
}

bool MyUIManager::IsVisible(const std::string& name) const {
    UIScene* scene = GetUI(name);
    return scene && scene->IsVisible();
}

UIScene* MyUIManager::GetUI(const std::string& name) const {
    auto it = mUIScene.find(name);
    return it == mUIScene.end() ? nullptr : it->second.get();
}

void MyUIManager::OpenScene(const std::string& name) {
    if (UIScene* scene = GetUI(name)) scene->SetVisible(true);
}

void MyUIManager::CloseScene(const std::string& name) {
    if (UIScene* scene = GetUI(name)) scene->SetVisible(false);
}

void MyUIManager::SetUIHide() {
    for (const char* name : Panels)
        if (!IsVisible(name)) OpenScene(name);
}

void MyUIManager::SetUIShow() {
    // The visibility test leaves panels that are already closed untouched.
    for (const char* name : Panels)
        if (IsVisible(name)) CloseScene(name);
}

} // namespace qt
