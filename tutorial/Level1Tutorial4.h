#pragma once
// Level 1's steering lesson: where the first turn is due, the panel tells how a tap turns.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level1Tutorial4 : public LevelPrompt {
public:
    Level1Tutorial4() : LevelPrompt({.entry = Entry::WhileLevelOneLessonDue, .backdrop = 0.6f, .slide = 7}) {}
};

} // namespace qt
