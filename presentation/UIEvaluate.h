#pragma once
// The rating offer as a UI scene ("UIScene_Evaluate"): "Go" starts the rating visit of the
// GoToEvaluate on the panel's own object, "No" hides the panel.

#include "presentation/UIScene.h"

namespace qt {

class UIEvaluate : public UIScene {
public:
    void Start() override;
};

} // namespace qt
