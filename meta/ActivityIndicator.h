#pragma once
// The busy indicator: shown at once, it hides itself when its closing state (entered on the
// trigger "PopupLoadingDisappear") has played to its end.

#include "engine/Behaviour.h"

namespace qt {

class ActivityIndicator : public Behaviour {
public:
    /// The animator state the trigger leads to.
    static constexpr const char* DisappearState = "Disappear";

    /// Listens for the end of the closing state on the animator of its object.
    void Awake() override;
};

} // namespace qt
