#pragma once
// Level 2's tap prompt while the first lesson is due.

#include "tutorial/LevelTapPrompt.h"

namespace qt {

class Level2Tutorial : public LevelTapPrompt {
public:
    Level2Tutorial() : LevelTapPrompt(Lesson::Phase1) {}
};

} // namespace qt
