#pragma once
// The closing prompt of level 3's lesson: the player either completes the lesson or plays the
// level again from the start.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Level3Tutorial3 : public LevelPrompt {
public:
    Level3Tutorial3() : LevelPrompt({.backdrop = 0.6f, .resetForReuse = true}) {}

    Ref<Transform> completeBtn;
    Ref<Transform> playAgainBtn;

    /// The complete button: the panel slides out and the first lessons count as done.
    void Complete();
    /// The play-again button: the level loads again at once.
    void PlayAgain();
    void Next() override { Complete(); }

protected:
    void FadeIn() override;
    std::vector<Transform*> SlidingParts() const override;
    void Closed() override;
};

} // namespace qt
