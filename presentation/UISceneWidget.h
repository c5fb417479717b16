#pragma once
// The pointer-event relay on a UI scene's interactive child: each event the object hears runs the
// callback of its name. Clicks closer together than `Throughtime` count once.

#include "engine/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace qt {

/// A callback with no arguments; its subscribers run in the order they subscribed.
using VoidDelegate = UIEvent<>;

class UISceneWidget : public Behaviour,
                      public IPointerClickHandler,
                      public IPointerDownHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerUpHandler,
                      public ISelectHandler,
                      public IUpdateSelectedHandler,
                      public IDragHandler {
public:
    /// Real time (seconds) of the last accepted click; none yet.
    double OnClickTime = -1e9;
    /// The least time between two accepted clicks.
    float Throughtime = 0.5f;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onDrag;

    /// A click: ignored within `Throughtime` of the last accepted one.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData&) override { onDown.Invoke(); }
    void OnPointerEnter(PointerEventData&) override { onEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onExit.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onUp.Invoke(); }
    void OnSelect() override { onSelect.Invoke(); }
    void OnUpdateSelected() override { onUpdateSelect.Invoke(); }
    void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
};

} // namespace qt
