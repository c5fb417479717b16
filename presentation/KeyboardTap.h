#pragma once
// The desktop's keyboard stands in for the finger: Space or Enter taps the middle of the play
// field, as a click there would (one finger of its own, so a held mouse button stays held).

#include "core/Singleton.h"

namespace qt {

class KeyboardTap : public Singleton<KeyboardTap> {
public:
    /// The finger the keys tap with; the mouse is 0 and touches count up from 1.
    static constexpr int Finger = 9;

    /// A key that went down this frame taps in the next one.
    void Update() override;
};

} // namespace qt
