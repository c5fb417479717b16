#pragma once
// After level 1's sprint lesson: the snake waits for a tap.

#include "tutorial/LevelTapPrompt.h"

namespace qt {

class Level1Tutorial31 : public LevelTapPrompt {
public:
    Level1Tutorial31() : LevelTapPrompt() {}
};

} // namespace qt
