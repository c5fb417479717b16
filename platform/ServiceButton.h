#pragma once
// The customer-service button: abroad it shows only when "kfkz" is 1; at home it stays as placed.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class Button;

class ServiceButton : public Behaviour {
public:
    Ref<Button> serviceButton;

    void OpenServer();

    void Start() override;
};

} // namespace qt
