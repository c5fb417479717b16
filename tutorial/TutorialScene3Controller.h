#pragma once
// "Tutorial3", the reverse-food drill: with every reverse food eaten the end point opens; a restart
// closes it again and hides the hint.

#include "tutorial/TutorialSceneController.h"

namespace qt {

class TutorialScene3Controller : public TutorialSceneController {
public:
    static constexpr const char* Scene = "Tutorial3";

    /// Hides the hint and the arrow (after a restart).
    void ResetTutorial();

protected:
    bool GoalMet() const override;
};

} // namespace qt
