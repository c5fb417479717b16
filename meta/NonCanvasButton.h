#pragma once
// A button drawn as a sprite in the world (the level buttons of the map), not a dialog control:
// it watches touch 0 (the mouse) itself, lights up while pressed inside its collider's bounds and
// fires when released inside after a press that began inside. It starts switched off; the map
// enables the buttons of playable levels.
//
// The button lies under the screen's UI: a press that lands on a dialog or a screen button belongs
// to that (only the UI named in passThrough, the scroll view the map is dragged with, lets it
// through), and a press that moved farther than the drag threshold was a drag, not a click.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEvent.h"

#include <memory>

namespace qt {

class BoxCollider2D;
class SpriteRenderer;

class NonCanvasButton : public Behaviour {
public:
    std::shared_ptr<Sprite> defaultSprite, highlightSprite, disableSprite;
    /// The touch area; the collider on the same object when not set.
    Ref<BoxCollider2D> bound;
    /// Fired by a release inside after a press inside.
    UIEvent<> onButtonPress;
    /// Not fired by the button itself; kept for scenes that bind it.
    UIEvent<> onButtonRelease;
    /// UI over the button that does not take its presses (with everything below it).
    Ref<GameObject> passThrough;

    bool Interactable() const { return _interactable; }
    /// Stores the flag and shows defaultSprite (true) or disableSprite (false), each when set.
    void SetInteractable(bool interactable);

    /// Shows highlightSprite; the press began inside.
    void OnTouchPressed();
    /// Shows defaultSprite and fires onButtonPress.
    void OnTouchRelease();

    /// Finds the collider and renderer; switches the button off.
    void Awake() override;
    /// Follows touch 0 while interactable.
    void Update() override;

private:
    void Show(const std::shared_ptr<Sprite>& sprite);
    bool Contains(Vector2 screen) const;

    /// The press lands on UI other than passThrough.
    bool CoveredByUi(Vector2 screen) const;

    bool _interactable = false;
    bool isTouchedIn = false;
    Vector2 pressedAt_;
    Ref<SpriteRenderer> renderer_;
};

} // namespace qt
