#pragma once
// The base of every UI scene: a full-screen dialog panel shown and hidden by name through
// MyUIManager. On its first frame it registers the widgets below it by object name; a panel
// derived from it then wires its buttons (after calling UIScene::Start).

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/animation/Animator.h"

#include <map>
#include <string>

namespace qt {

class UISceneWidget;

class UIScene : public Behaviour {
public:
    static constexpr const char* IdleState = "Idle";
    static constexpr const char* ShowTrigger = "show";
    static constexpr const char* HideTrigger = "hide";

    std::string mUIName;
    std::map<std::string, Ref<UISceneWidget>> mUIWidgets;
    /// The panel's animation controller; may be absent.
    Ref<Animator> anim;
    /// The controller's last read state.
    AnimatorStateInfo info;

    /// Takes the panel's animator already, as the registry hides and shows a panel before its
    /// first frame.
    void Awake() override;
    /// Registers every widget of the panel (its own object first, depth first, in child order;
    /// the first of a name wins) and takes the panel's animator.
    void Start() override;
    void Update() override {}
    /// The panel's object is active.
    virtual bool IsVisible() const;
    /// Switches the panel's object on or off; a resting animator gets "show" or "hide".
    virtual void SetVisible(bool visible);

    /// The widget registered as `name`, else the one on the child at the path `name` (then
    /// registered), else none.
    UISceneWidget* GetWidget(const std::string& name);
    /// The component T of the scene object named `name`, anywhere in the scene, or none.
    template <class T> static T* GetWidget(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

protected:
    /// Adds `handler` to the click of the widget `name`; a missing widget gets no handler.
    void OnClick(const std::string& name, std::function<void()> handler);
    /// The usual close button: a click on the widget `name` hides the panel.
    void HideOnClick(const std::string& name);

private:
    bool IsIdle();
    void Register(GameObject& object);
};

} // namespace qt
