#pragma once
// Base of the pressable controls (buttons, toggles): interactable or not, and how the target
// graphic shows the state (normal, pressed, disabled) by a tint or by a sprite swap.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiStamp.h"

#include <memory>

namespace qt {

class Graphic;

/// How a control shows its state on the target graphic.
enum class Transition { None, ColorTint, SpriteSwap };

/// The tints of ColorTint, multiplied with the graphic's own colour.
struct ColorBlock {
    /// Tint when idle, while pressed and while not interactable.
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    /// Scales the tints (above 1 brightens).
    float colorMultiplier = 1;
};

/// The pictures of SpriteSwap, shown on the target image instead of its sprite (none: its own).
struct SpriteState {
    /// Picture while pressed and while not interactable.
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

/// A control the pointer can press.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    /// What the control looks like in each state.
    enum class SelectionState { Normal, Pressed, Disabled };

    /// False turns the control off (drawn disabled, ignores the pointer).
    Watched<bool> interactable{true};
    /// How the state shows, with the tints or pictures used.
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// The graphic that shows the state; none uses a graphic on the same object.
    Ref<Graphic> targetGraphic;

    /// interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    /// The state shown now.
    SelectionState currentSelectionState() const;

    /// Presses the control and selects its object.
    void OnPointerDown(PointerEventData& eventData) override;
    /// Releases the control.
    void OnPointerUp(PointerEventData& eventData) override;
    /// The pointer over it or not: pressed shows only while it is.
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    /// Shows the current state at once and joins the world's selectables, which pick up
    /// interactable and canvas group changes. Subclasses overriding these call them.
    void OnEnable() override;
    /// Leaves them, forgets the press and takes the state off the graphic.
    void OnDisable() override;

protected:
    /// targetGraphic, or the graphic on this object: what shows the state.
    Graphic* stateGraphic() const;
    /// Puts the current state's tint or sprite on the graphic when it changed.
    void ShowState(bool force = false);

private:
    friend class SelectableList;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

} // namespace qt
