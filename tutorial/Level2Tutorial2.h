#pragma once
// Reverse food pointed out while the first lesson is due.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level2Tutorial2 : public LevelPrompt {
public:
    Level2Tutorial2() : LevelPrompt({.entry = Entry::WhileLevelOneLessonDue, .backdrop = 0.6f}) {}
};

} // namespace qt
