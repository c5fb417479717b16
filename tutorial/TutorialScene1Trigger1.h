#pragma once
// The first prompt of "Tutorial1": the snake stops and the panel tells what the game is about.

#include "tutorial/TutorialPromptZone.h"

namespace qt {

class TutorialScene1Trigger1 : public TutorialPromptZone {
public:
    TutorialScene1Trigger1() : TutorialPromptZone(1) {}
    /// The highlighted part of the scene shown with the panel.
    Ref<GameObject> tutorialComponent;
};

} // namespace qt
