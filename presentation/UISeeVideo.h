#pragma once
// The video offer as a UI scene: "Cancel" hides it; "SeeVideo" has no action in this game.

#include "presentation/UIScene.h"

namespace qt {

class UISeeVideo : public UIScene {
public:
    void Start() override;
};

} // namespace qt
