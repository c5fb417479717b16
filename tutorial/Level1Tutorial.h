#pragma once
// Level 1's star lesson, the last of its prompts: closing it completes the first lesson.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level1Tutorial : public LevelPrompt {
public:
    Level1Tutorial()
        : LevelPrompt({.lesson = Lesson::Phase1, .wasPlayedAtStart = false, .entry = Entry::WhileLevelOneLessonDue,
                       .slide = 7, .hidesPauseButton = true}) {}

protected:
    void Closed() override { CompleteLesson(false); }
};

} // namespace qt
