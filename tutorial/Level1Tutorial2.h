#pragma once
// A hint of level 1 that shows while the snake runs on; its panel goes away by its own animation.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level1Tutorial2 : public LevelPrompt {
public:
    Level1Tutorial2()
        : LevelPrompt({.entry = Entry::WhileLevelOneLessonDue, .once = true, .backdrop = 0, .slide = 0, .stopsSnake = false}) {}
};

} // namespace qt
