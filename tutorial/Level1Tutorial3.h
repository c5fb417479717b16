#pragma once
// Level 1's sprint lesson: a sprint held into the zone ends first, so the panel is read at rest.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level1Tutorial3 : public LevelPrompt {
public:
    Level1Tutorial3() : LevelPrompt({.entry = Entry::WhileLevelOneLessonDue, .backdrop = 0.6f, .slide = 5}) {}

protected:
    void Open() override;
};

} // namespace qt
