#pragma once
// After level 1's steering lesson: the snake waits for the tap that turns it.

#include "tutorial/LevelTapPrompt.h"

namespace qt {

class Level1Tutorial41 : public LevelTapPrompt {
public:
    Level1Tutorial41() : LevelTapPrompt() {}
};

} // namespace qt
