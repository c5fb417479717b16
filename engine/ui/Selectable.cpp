/*
 * Derives the state a control shows from a press flag, a hover flag and whether it is
 * interactable. Pointer handlers change the flags and call ShowState, which compares with shown_
 * and touches the graphic on a difference; SelectableList calls it too after UI changes. OnEnable
 * and OnDisable join and leave that list and force or clear the look.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SelectableList.h"
#include "engine/ui/UIImage.h"

namespace qt {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Both flags are needed: dragging off a held control shows Normal, and dragging back shows
    // Pressed again.
    return pointerDown_ && pointerInside_ ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::stateGraphic() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable, so a control switched off mid-press does not come back pressed
    // after the release.
    pointerDown_ = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ShowState();
}

void Selectable::OnEnable() {
    if (World* world = World::current()) world->System<SelectableList>().Add(*this);
    // Forced because OnDisable took the tint off without changing shown_, so an equal state would
    // otherwise be skipped.
    ShowState(true);
}

void Selectable::OnDisable() {
    // FindSystem can return null, where System would create a list just to remove from it.
    if (World* world = World::current())
        if (SelectableList* list = world->FindSystem<SelectableList>()) list->Remove(*this);
    pointerDown_ = pointerInside_ = false;
    Graphic* g = stateGraphic();
    if (!g) return;
    g->SetStateTint(Color::white());
    if (auto* image = dynamic_cast<UIImage*>(g); image && transition == Transition::SpriteSwap) image->overrideSprite = nullptr;
}

void Selectable::ShowState(bool force) {
    const SelectionState state = currentSelectionState();
    if (state == shown_ && !force) return;
    shown_ = state;
    Graphic* g = stateGraphic();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        const Color tint = state == SelectionState::Pressed    ? colors.pressedColor
                           : state == SelectionState::Disabled ? colors.disabledColor
                                                               : colors.normalColor;
        const float k = colors.colorMultiplier;
        // Clamped per channel: 0.784 with a multiplier of 2 gives 1, not 1.568.
        g->SetStateTint({Mathf::Clamp01(tint.r * k), Mathf::Clamp01(tint.g * k), Mathf::Clamp01(tint.b * k), Mathf::Clamp01(tint.a * k)});
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<UIImage*>(g))
            image->overrideSprite = state == SelectionState::Pressed    ? spriteState.pressedSprite
                                    : state == SelectionState::Disabled ? spriteState.disabledSprite
                                                                        : nullptr;
    }
}

} // namespace qt
