/*
 * Drops presses of the next button until 2 s of real time have passed since the panel opened.
 */
#include "tutorial/TutorialScene1Trigger2.h"

#include "engine/Time.h"

namespace qt {

void TutorialScene1Trigger2::Shown() { lastTimeShow = Time::realtimeSinceStartup(); }

void TutorialScene1Trigger2::Next() {
    // An early press returns before the base sets its closing state, so a later one still works.
    if (Time::realtimeSinceStartup() - lastTimeShow < 2) return;
    TutorialPromptZone::Next();
}

} // namespace qt
