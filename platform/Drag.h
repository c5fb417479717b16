#pragma once
// The promotion carousel's strip: it follows the pointer sideways and, let go, turns the page when
// dragged far enough, else springs back; the pictures wrap round so the strip never ends. Positions
// are world units (the panel is a camera canvas), as the page-turn distance is.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace qt {

class GameObject;
class RectTransform;
class UIImage;

class Drag : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class Direction { Left = 0, Right = 1 };

    static constexpr float TurnSeconds = 1;
    static constexpr float SnapSeconds = 0.3f;
    static constexpr float BackSeconds = 0.5f;

    Ref<RectTransform> parentRTF;
    Vector2 stripStartPos;
    std::vector<Ref<UIImage>> imageList;
    std::vector<Vector2> slotPositions;
    Vector2 downPos;
    /// Keeps taps away while the strip moves.
    Ref<GameObject> back;
    float dragInterval = 0;
    float judgePageLength = 0;
    Vector2 pressToPivotOffset;
    bool allowPoint = true;

    void RightEvent();
    void LeftEvent();
    void CompleteEvent();
    void ChangeIndex(Direction direction);

    /// The pointer's world position on the strip's plane.
    static Vector2 PointerWorld(const PointerEventData& eventData);

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    int Count() const;
    void Block(bool blocked);
    /// Moves the strip along x to `x` over `seconds`, then unblocks (and logs "complete" for a turn).
    void MoveTo(float x, float seconds, bool turn);
    void OpenCurrent() const;
};

} // namespace qt
