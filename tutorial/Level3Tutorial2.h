#pragma once
// Reverse food pointed out once per scene while the level's lesson is due.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level3Tutorial2 : public LevelPrompt {
public:
    Level3Tutorial2() : LevelPrompt({.once = true, .backdrop = 0.6f, .resetForReuse = true}) {}
};

} // namespace qt
