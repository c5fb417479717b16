#pragma once
// A second tap prompt of level 2.

#include "tutorial/LevelTapPrompt.h"

namespace qt {

class Level2Tutorial3 : public LevelTapPrompt {
public:
    Level2Tutorial3() : LevelTapPrompt() {}
};

} // namespace qt
