#pragma once
// The second prompt of "Tutorial1", the tap lesson: its next button waits 2 s so that the tap
// illustration is seen, and closing it shows which way the next tap turns.

#include "tutorial/TutorialPromptZone.h"

namespace qt {

class TutorialScene1Trigger2 : public TutorialPromptZone {
public:
    TutorialScene1Trigger2() : TutorialPromptZone(3) {}
    /// The group with the tap illustration.
    Fadeable* tapTut = nullptr;
    /// When the panel opened (real time).
    float lastTimeShow = 0;

    void Next() override;

protected:
    void Shown() override;
    Fadeable* AlsoFaded() override { return tapTut; }
    void Closed() override { ShowDirection(); }
};

} // namespace qt
