#pragma once
// A later level element pointed out; closing it completes its lesson.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level20Tutorial : public LevelPrompt {
public:
    Level20Tutorial() : LevelPrompt({.lesson = Lesson::Phase3, .hidesPauseButton = true}) {}

protected:
    void Closed() override { CompleteLesson(true); }
};

} // namespace qt
