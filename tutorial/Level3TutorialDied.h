#pragma once
// The lesson on losing a life: what a hit costs and how the next tap restarts.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level3TutorialDied : public LevelPrompt {
public:
    Level3TutorialDied() : LevelPrompt({.lesson = Lesson::Phase1_2, .once = true, .hidesPauseButton = true}) {}
    /// Shows the prompt, as the zone entry does.
    void Show() { Open(); }

protected:
    void Closed() override { CompleteLesson(false); }
};

} // namespace qt
