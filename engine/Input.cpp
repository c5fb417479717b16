/*
 * Turns input events queued between frames into a per-frame snapshot of touches, keys and scroll,
 * and answers static queries from it. The feeding methods only append to a queue, except the
 * screen size, which applies at once. BeginFrame first ages the previous snapshot, then replays
 * the queue in arrival order, so touch, key and scroll queries stay the same until it runs again.
 * The static readers go through the current world's state, and mouse buttons are looked up as
 * touches by finger id.
 */
#include "engine/Input.h"

#include "engine/World.h"

#include <algorithm>

namespace qt {

void InputState::PressTouch(int fingerId, Vector2 position) { queue_.push_back({Event::Press, fingerId, position, KeyCode::None}); }
void InputState::MoveTouch(int fingerId, Vector2 position) { queue_.push_back({Event::Move, fingerId, position, KeyCode::None}); }
void InputState::ReleaseTouch(int fingerId, Vector2 position) { queue_.push_back({Event::Release, fingerId, position, KeyCode::None}); }
void InputState::PressKey(KeyCode key) { queue_.push_back({Event::KeyPress, 0, {}, key}); }
void InputState::ReleaseKey(KeyCode key) { queue_.push_back({Event::KeyRelease, 0, {}, key}); }
void InputState::Scroll(Vector2 delta) { queue_.push_back({Event::Wheel, 0, delta, KeyCode::None}); }
void InputState::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputState::BeginFrame() {
    // Last frame's ended touches are gone; the rest become stationary until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    down_.clear();
    up_.clear();
    scrollDelta_ = {};

    std::vector<Event> deferred;
    for (const Event& e : queue_) {
        auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        switch (e.kind) {
        case Event::Press:
            // A press for a finger still in the list is ignored, so finger ids stay unique.
            if (touch == touches_.end()) touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            break;
        case Event::Move:
            if (touch != touches_.end()) {
                // Moves add up within a frame: from x 10 to 12 and then 15 leaves a delta of 5.
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                // A touch that began this frame keeps Began even if it also moved.
                if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            }
            break;
        case Event::Release:
            if (touch == touches_.end()) break;
            // The release is replayed next frame, when ageing has already made the touch
            // Stationary, so it then takes the other branch and ends.
            if (touch->phase == TouchPhase::Began) {
                deferred.push_back(e); // let the Began phase be seen for one frame
            } else {
                touch->position = e.position;
                touch->phase = TouchPhase::Ended;
            }
            break;
        case Event::KeyPress:
            // Only an insert that really adds the key counts as down, so repeated presses of a
            // held key do not retrigger it.
            if (held_.insert(e.key).second) down_.insert(e.key);
            break;
        case Event::KeyRelease:
            if (held_.erase(e.key)) up_.insert(e.key);
            break;
        case Event::Wheel: scrollDelta_ += e.position; break;
        }
    }
    // Deferred releases head the next queue, ahead of events fed later.
    queue_ = std::move(deferred);
}

namespace {
InputState& State() {
    // Without a world, queries read this never-fed state: no touches or keys, and the default
    // screen size.
    static InputState none;
    World* world = World::current();
    return world ? world->input() : none;
}
const Touch* FindFinger(int fingerId) {
    for (const Touch& t : State().touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}
} // namespace

int Input::touchCount() { return static_cast<int>(State().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}
bool Input::GetMouseButtonDown(int button) {
    const Touch* t = FindFinger(button);
    return t && t->phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int button) {
    const Touch* t = FindFinger(button);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonUp(int button) {
    const Touch* t = FindFinger(button);
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}
Vector2 Input::mousePosition() {
    const Touch* t = FindFinger(0);
    return t ? t->position : Vector2{};
}
bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
Vector2 Input::mouseScrollDelta() { return State().scrollDelta(); }

int Screen::width() { return State().screenWidth(); }
int Screen::height() { return State().screenHeight(); }

} // namespace qt
