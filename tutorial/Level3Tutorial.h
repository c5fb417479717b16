#pragma once
// A level element pointed out once per scene; closing it completes the lesson of level 3.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level3Tutorial : public LevelPrompt {
public:
    Level3Tutorial()
        : LevelPrompt({.lesson = Lesson::Phase1_2, .once = true, .backdrop = 0.6f, .resetForReuse = true}) {}

protected:
    void Closed() override { CompleteLesson(false); }
};

} // namespace qt
