#pragma once
// The revival offer as a UI scene ("UIScene_Resurenge"): "Cancel" hides it; "SeeVideo" has no
// action in this game.

#include "presentation/UIScene.h"

namespace qt {

class UIResurenge : public UIScene {
public:
    void Start() override;
};

} // namespace qt
