/*
 * Follows one touch from press to release over a sprite's collider and fires onButtonPress when it
 * counts as a click. Awake finds the parts and switches the button off, and SetInteractable(true)
 * is needed before Update reacts. The press sets isTouchedIn and pressedAt_, and the release
 * judges the click by both.
 */
#include "meta/NonCanvasButton.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace qt {

void NonCanvasButton::Awake() {
    // A collider assigned beforehand is kept. The renderer must be found before SetInteractable,
    // because Show does nothing without one.
    if (!bound) bound = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
    renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    SetInteractable(false);
}

void NonCanvasButton::Show(const std::shared_ptr<Sprite>& sprite) {
    // With no sprite given, the previous picture stays.
    if (renderer_ && sprite) renderer_->SetSprite(sprite);
}

void NonCanvasButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    Show(interactable ? defaultSprite : disableSprite);
}

void NonCanvasButton::OnTouchPressed() {
    Show(highlightSprite);
    isTouchedIn = true;
}

void NonCanvasButton::OnTouchRelease() {
    Show(defaultSprite);
    onButtonPress.Invoke();
}

bool NonCanvasButton::Contains(Vector2 screen) const {
    Camera* camera = Camera::main();
    if (!camera || !bound) return false;
    return bound->bounds().Contains(camera->ScreenToWorldPoint(screen));
}

bool NonCanvasButton::CoveredByUi(Vector2 screen) const {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    std::vector<RaycastResult> hits = events->RaycastAll(screen);
    if (hits.empty() || !hits.front().gameObject) return false;
    // Only the first hit counts. Walking up its parents lets a child of passThrough pass the press
    // on too; with passThrough unset, whatever UI is hit blocks it.
    for (Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (passThrough && t->gameObject() == passThrough.get()) return false;
    return true;
}

void NonCanvasButton::Update() {
    if (!_interactable || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        if (Contains(touch.position) && !CoveredByUi(touch.position)) {
            pressedAt_ = touch.position;
            OnTouchPressed();
        }
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Show(defaultSprite);
        const EventSystem* events = EventSystem::current();
        const float threshold = events ? events->pixelDragThreshold : 10;
        // Measures start to end, not the path: with a threshold of 10, ending 12 away is a drag,
        // ending exactly 10 away still a click.
        const bool dragged = Vector2::Distance(touch.position, pressedAt_) > threshold;
        if (isTouchedIn && !dragged && Contains(touch.position)) OnTouchRelease();
        isTouchedIn = false;
    }
}

} // namespace qt
