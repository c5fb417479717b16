#pragma once
// A second-chapter element pointed out; closing it completes its lesson.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level26Tutorial : public LevelPrompt {
public:
    Level26Tutorial() : LevelPrompt({.lesson = Lesson::Phase4}) {}

protected:
    void Closed() override { CompleteLesson(true); }
};

} // namespace qt
