/*
 * Gives a panel its widgets by object name or child path, and routes clicks and visibility changes
 * through them. Start fills the shared map by walking the tree, so a derived panel calls it before
 * wiring buttons; GetWidget falls back to a walk of the children and stores what it finds.
 */
#include "presentation/UIScene.h"

#include "engine/Transform.h"
#include "presentation/UISceneWidget.h"

#include <sstream>

namespace qt {

void UIScene::Awake() { anim = Ref<Animator>(gameObject()->GetComponent<Animator>()); }

void UIScene::Start() {
    Register(*gameObject());
    anim = Ref<Animator>(gameObject()->GetComponent<Animator>());
}

void UIScene::Register(GameObject& object) {
    if (auto* widget = object.GetComponent<UISceneWidget>()) mUIWidgets.try_emplace(object.name, widget);
    for (Transform* child : object.transform()->children()) Register(*child->gameObject());
}

bool UIScene::IsVisible() const { return gameObject()->activeSelf(); }

void UIScene::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
    if (anim && IsIdle()) anim->SetTrigger(visible ? ShowTrigger : HideTrigger);
}

bool UIScene::IsIdle() {
    // Reads through anim without a test; SetVisible checks anim first, so this is not reached
    // without an animator.
    info = anim->GetCurrentAnimatorStateInfo();
    return info.IsName(IdleState);
}

UISceneWidget* UIScene::GetWidget(const std::string& name) {
    if (auto it = mUIWidgets.find(name); it != mUIWidgets.end() && it->second) return it->second.get();
    // A path of child names below the panel, "/" between them.
    Transform* at = transform();
    std::stringstream parts(name);
    for (std::string part; at && std::getline(parts, part, '/');) {
        Transform* next = nullptr;
        for (Transform* child : at->children())
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        at = next;
    }
    if (!at || at == transform()) return nullptr;
    auto* widget = at->gameObject()->GetComponent<UISceneWidget>();
    // Stored under the object's own name, not the path: "Box/Close" is kept as "Close" and
    // replaces an entry of that name.
    if (widget) mUIWidgets[at->gameObject()->name] = Ref<UISceneWidget>(widget);
    return widget;
}

void UIScene::OnClick(const std::string& name, std::function<void()> handler) {
    if (UISceneWidget* widget = GetWidget(name)) widget->onClick.AddListener(std::move(handler));
}


void UIScene::HideOnClick(const std::string& name) {
    // The handler tests this Ref at click time, so nothing runs once it reads empty.
    Ref<UIScene> self(this);
    OnClick(name, [self] {
        if (self) self->SetVisible(false);
    });
}

} // namespace qt
