#pragma once
// The promotion panel's close button: it closes the panel of the scene's promotions.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class Button;

class PictureCancel : public Behaviour {
public:
    Ref<Button> button;

    void Start() override;
    void CancelEvent();
};

} // namespace qt
