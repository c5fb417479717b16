#pragma once
// The prompt of "Tutorial2": closing it shows which way the next tap turns.

#include "tutorial/TutorialPromptZone.h"

namespace qt {

class TutorialScene2Trigger : public TutorialPromptZone {
public:
    TutorialScene2Trigger() : TutorialPromptZone(1) {}

protected:
    void Closed() override { ShowDirection(); }
};

} // namespace qt
