#pragma once
// The rating visit: the store's rating page opens, and a player who stays away more than seven
// seconds counts as having rated this version.

#include "engine/Behaviour.h"

namespace qt {

class GoToEvaluate : public Behaviour {
public:
    /// Strictly more than this many seconds away counts as a rating.
    static constexpr double MinimumVisitSeconds = 7;

    /// Real time (seconds) the visit began.
    double gotoEvaluateTime = 0;

    void GoEvluateButtonEvent();
    void CancelEvaluate() {}

    void OnApplicationPause(bool paused) override;
};

} // namespace qt
