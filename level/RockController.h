#pragma once
// A rock (or, in chapter 2, a crate): deadly, unless the snake wears a helmet — then the rock
// breaks, the helmet is used up and the snake passes on. The restart brings the rock back.

#include "engine/Behaviour.h"
#include "level/LevelProperties.h"

namespace qt {

/// Which rock it is, and so which breaking effect it leaves.
enum class RockTypeChapter { Chapter1Small = 0, Chapter1Big = 1, Chapter2Small = 2, Chapter2Big = 3 };

class RockController : public Behaviour, public LevelPropertyReceiver {
public:
    RockTypeChapter type = RockTypeChapter::Chapter1Small;

    /// The pool template of the breaking effect of a rock type.
    static const char* BreakEffectPool(RockTypeChapter type);

    /// Reads `type` (0 to 3) from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
