#pragma once
// A booster button that can be dragged: a copy of its picture follows the finger over the canvas
// and the booster manager hears where it is and where it was dropped. Dropping does nothing in play.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"

namespace qt {

class RectTransform;

class DragableUI : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// The icon lies on the rectangle under the finger instead of the canvas.
    bool dragOnSurfaces = false;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    /// The dragged icon while a drag lasts.
    GameObject* icon() const { return icon_.get(); }

private:
    void SetDraggedPosition(PointerEventData& eventData);

    Ref<GameObject> icon_;
    Ref<RectTransform> plane_;
};

} // namespace qt
