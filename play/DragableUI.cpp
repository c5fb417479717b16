/*
 * Carries one drag from start to drop: the first handler creates an icon on the parent canvas,
 * each move places it, and the last reports its position and destroys it. A set icon_ means a drag
 * is running, so a drag that found no canvas is ignored by the later handlers. The Toolkit
 * component on the same object supplies the type sent to ToolkitManager; without it the icon still
 * moves but nothing is reported.
 */
#include "play/DragableUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "play/Toolkit.h"
#include "play/ToolkitManager.h"

namespace qt {

void DragableUI::OnBeginDrag(PointerEventData& eventData) {
    auto* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    RectTransform* icon = RectTransform::Create("icon", canvas->transform());
    icon->transform()->SetAsLastSibling();
    auto* image = icon->gameObject()->AddComponent<UIImage>();
    if (auto* own = GetComponent<UIImage>()) image->sprite = own->sprite;
    // The icon sits under the finger, so as a raycast target it would itself become the object
    // that pointerEnter finds.
    image->raycastTarget = false;
    image->SetNativeSize();
    icon_ = Ref<GameObject>(icon->gameObject());
    plane_ = Ref<RectTransform>(dragOnSurfaces ? GetComponent<RectTransform>() : canvas->rectTransform());
    SetDraggedPosition(eventData);
}

void DragableUI::OnDrag(PointerEventData& eventData) {
    if (icon_) SetDraggedPosition(eventData);
}

void DragableUI::OnEndDrag(PointerEventData&) {
    if (!icon_) return;
    auto* toolkit = GetComponent<Toolkit>();
    // The drop position is read from the icon, so this has to come before Destroy.
    if (ToolkitManager* manager = ToolkitManager::Instance(); manager && toolkit)
        manager->OnToolkitFinishDrag(toolkit->type, icon_->transform()->position());
    Destroy(icon_.get());
    icon_ = nullptr;
}

void DragableUI::SetDraggedPosition(PointerEventData& eventData) {
    // When nothing with a rectangle is under the finger, the last plane stays in use and the icon
    // keeps moving on it.
    if (dragOnSurfaces)
        if (GameObject* under = eventData.pointerEnter.get())
            if (auto* rect = under->GetComponent<RectTransform>()) plane_ = Ref<RectTransform>(rect);
    if (!plane_) return;
    // The finger on the plane, as a point of the world.
    Transform* plane = plane_->transform();
    // Going through the plane's local space puts the icon on the plane even when that is rotated
    // or scaled; the angle is copied to match.
    const Vector2 local = plane_->ScreenPointToLocalPoint(eventData.position);
    icon_->transform()->SetPosition(plane->TransformPoint(local));
    icon_->transform()->SetAngle(plane->angle());
    auto* toolkit = GetComponent<Toolkit>();
    if (ToolkitManager* manager = ToolkitManager::Instance(); manager && toolkit)
        manager->OnToolkitDraging(toolkit->type, icon_->transform()->position());
}

} // namespace qt
