#pragma once
// A picture that follows the chapter of the level being played: walls are a hedge up to level 25,
// stones up to level 50 and water above; the food, the ground and the boulders change with them.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <memory>

namespace qt {

class ChapterLook : public Behaviour {
public:
    Ref<SpriteRenderer> renderer;
    /// One picture per chapter, the first chapter's first.
    std::array<std::shared_ptr<Sprite>, 3> sprites;

    /// 1, 2 or 3: the chapter of `level` (level 0, a scene outside the levels, counts as chapter 1).
    static int ChapterOf(int level);
    /// The chapter of the level being played.
    static int CurrentChapter();

    /// Picks the picture of the level being played.
    void Start() override;
};

} // namespace qt
