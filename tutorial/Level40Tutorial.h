#pragma once
// A late element pointed out; closing it completes its lesson.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level40Tutorial : public LevelPrompt {
public:
    Level40Tutorial() : LevelPrompt({.lesson = Lesson::Phase5, .hidesPauseButton = true}) {}

protected:
    void Closed() override { CompleteLesson(true); }
};

} // namespace qt
