#pragma once
// The monster lesson: all play stops and the walking monster is pointed out where it stands.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level5Tutorial : public LevelPrompt {
public:
    Level5Tutorial() : LevelPrompt({.lesson = Lesson::Phase2, .once = true, .hidesPauseButton = true}) {}

protected:
    bool CanOpen() const override;
    void Open() override;
    void Closed() override;
};

} // namespace qt
