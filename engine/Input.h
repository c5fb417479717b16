#pragma once
// Touches, the mouse (which stands for touch 0) and keys. Backends feed InputState between frames;
// the game reads it through the Input facade. Screen positions are in canvas pixels of the
// 750 x 1334 reference screen, origin at the bottom left.

#include "engine/Math.h"

#include <set>
#include <vector>

namespace qt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The keys the game reads; the letters A to Z are in alphabetical order.
enum class KeyCode {
    None, Escape, Space, Return, Backspace, F1, F2, F3, LeftShift,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

/// The letter key for 'A' to 'Z' (either case), else KeyCode::None.
constexpr KeyCode LetterKey(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'));
}

/// The input of one frame. Events fed between frames take effect when the next frame begins; a
/// touch pressed and released before a frame still shows its Began phase for one frame.
class InputState {
public:
    // Fed by backends.
    void PressTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void ReleaseTouch(int fingerId, Vector2 position);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    /// The mouse wheel turned by `delta` notches (positive: away from the player, scrolling up).
    void Scroll(Vector2 delta);
    void SetScreenSize(int width, int height);

    /// Applies the queued events and advances phases; called by the world at the start of a frame.
    void BeginFrame();

    // Read by the game.
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    struct Event {
        enum Kind { Press, Move, Release, KeyPress, KeyRelease, Wheel } kind;
        int fingerId;
        Vector2 position;
        KeyCode key;
    };
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    std::set<KeyCode> held_, down_, up_;
    Vector2 scrollDelta_;
    int screenWidth_ = 750;
    int screenHeight_ = 1334;
};

/// Static view of the current world's input.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    /// Button 0 is touch 0: down in the frame it began, up in the frame it ended.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Notches the mouse wheel turned this frame (y positive: scrolling up).
    static Vector2 mouseScrollDelta();
};

/// The logical screen size.
class Screen {
public:
    static int width();
    static int height();
};

} // namespace qt
