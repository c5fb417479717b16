/*
 * Moves a strip of promotion pictures by drag, by key or by the turn events, and opens the current
 * one on a tap. Each completed turn changes the shared GameState::index and slides the strip by
 * one dragInterval, while Update brings the index back into range and recycles pictures at the
 * ends. Input is blocked while a slide runs, and its completion lifts the block.
 */
#include "platform/Drag.h"

#include "core/GameState.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenExt.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/InPromotion.h"

namespace qt {

int Drag::Count() const { return static_cast<int>(InPromotion::getInPromotions().size()); }

void Drag::Start() {
    if (Transform* parent = transform()->parent()) parentRTF = parent->gameObject()->GetComponent<RectTransform>();
    stripStartPos = transform()->position();
    // The spacing of the first two slots stands for them all, so the slots must be evenly spaced.
    if (slotPositions.size() > 1) dragInterval = slotPositions[1].x - slotPositions[0].x;
    judgePageLength = GameState::InpStyle == static_cast<int>(InPromotion::Style::FullLandscape) ? 450 : 3.2f;
}

void Drag::Update() {
    const int count = Count();
    if (count > 0) {
        // The turn methods step the index without a range check, so it can be -1 or count for a
        // moment; here these become count - 1 and 0.
        if (GameState::index < 0) GameState::index = count - 1;
        if (GameState::index >= count) GameState::index = 0;
    }
    // The pictures go round: the one that left one end joins the other.
    if (imageList.size() > 1 && slotPositions.size() == imageList.size()) {
        const float span = dragInterval * static_cast<float>(imageList.size());
        Transform* last = imageList.back()->transform();
        Transform* first = imageList.front()->transform();
        if (last->position().x > slotPositions.back().x) {
            // With three pictures 5 apart the span is 15: a last picture at 6, past a final slot
            // at 5, goes to -9, one interval left of the first at -4. The list is then rotated to
            // match the order on screen.
            last->SetPosition(last->position() - Vector2{span, 0});
            imageList.insert(imageList.begin(), imageList.back());
            imageList.pop_back();
        } else if (last->position().x < slotPositions.front().x) {
            first->SetPosition(first->position() + Vector2{span, 0});
            imageList.push_back(imageList.front());
            imageList.erase(imageList.begin());
        }
    }
    if (Input::GetKeyDown(KeyCode::E)) RightEvent();
    if (Input::GetKeyDown(KeyCode::Q)) LeftEvent();
}

void Drag::Block(bool blocked) {
    if (back) back->SetActive(blocked);
    allowPoint = !blocked;
}

void Drag::MoveTo(float x, float seconds, bool turn) {
    Block(true);
    // The tween can outlive this object, so the callback holds a Ref and stops if the object is
    // gone. Both remaining branches lift the block, without which the strip would stay locked.
    TweenExt::DOMoveX(transform(), x, seconds)->OnComplete([self = Ref<Drag>(this), turn] {
        if (!self) return;
        if (turn) self->CompleteEvent();
        else self->Block(false);
    });
}

void Drag::RightEvent() {
    if (Count() <= 1 || !allowPoint) return;
    // Sliding the strip to the right brings in the picture on the left, hence the lower index.
    --GameState::index;
    MoveTo(transform()->position().x + dragInterval, TurnSeconds, true);
}

void Drag::LeftEvent() {
    if (Count() <= 1 || !allowPoint) return;
    ++GameState::index;
    MoveTo(transform()->position().x - dragInterval, TurnSeconds, true);
}

void Drag::CompleteEvent() {
    Debug::Log("complete");
    Block(false);
}

void Drag::ChangeIndex(Direction direction) {
    if (direction == Direction::Right) --GameState::index;
    else ++GameState::index;
}

void Drag::OpenCurrent() const {
    const auto& promotions = InPromotion::getInPromotions();
    // The range test matters because a turn may have moved the index out of bounds before Update
    // wraps it.
    if (GameState::index >= 0 && GameState::index < static_cast<int>(promotions.size()))
        promotions[static_cast<std::size_t>(GameState::index)].click();
}

Vector2 Drag::PointerWorld(const PointerEventData& eventData) {
    Camera* camera = Camera::main();
    // Without a main camera the screen position is used unconverted.
    return camera ? camera->ScreenToWorldPoint(eventData.position) : eventData.position;
}

void Drag::OnPointerDown(PointerEventData& eventData) {
    // A single promotion opens on the press itself; OnPointerUp returns early for that count, so
    // it does not open twice.
    if (Count() == 1) {
        Debug::Log("点击");
        OpenCurrent();
        return;
    }
    // The offset from pointer to strip is kept so the strip does not jump to the pointer when the
    // drag begins.
    pressToPivotOffset = transform()->position() - PointerWorld(eventData);
    downPos = transform()->position();
}

void Drag::OnDrag(PointerEventData& eventData) {
    if (Count() <= 1 || !allowPoint) return;
    // Only x follows the pointer; y stays at its starting value.
    transform()->SetPosition({PointerWorld(eventData).x + pressToPivotOffset.x, stripStartPos.y});
}

void Drag::OnPointerUp(PointerEventData& /*eventData*/) {
    if (Count() <= 1 || !allowPoint) return;
    const float d = transform()->position().x - downPos.x;
    // A tap is a release with the strip exactly where it was at the press; the smallest shift
    // counts as a drag.
    if (d == 0) {
        Debug::Log("点击");
        OpenCurrent();
        return;
    }
    if (d > 0) {
        Debug::Log("右移");
        // With a judgePageLength of 3.2, a drag of 3.5 turns the page and one of 3 slides back.
        if (d > judgePageLength) {
            --GameState::index;
            // The target is measured from downPos, not from the release point, so the strip ends a
            // whole interval from where it started.
            MoveTo(downPos.x + dragInterval, SnapSeconds, false);
        } else {
            MoveTo(downPos.x, BackSeconds, false);
        }
    } else {
        Debug::Log("左移");
        if (d < -judgePageLength) {
            ++GameState::index;
            MoveTo(downPos.x - dragInterval, SnapSeconds, false);
        } else {
            MoveTo(downPos.x, BackSeconds, false);
        }
    }
}

} // namespace qt
