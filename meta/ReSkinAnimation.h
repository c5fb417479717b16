#pragma once
// Dresses an object in a skin: swaps every sprite on the object and below it for the sprite of
// the same name in the sheet "Snake/" + spriteSheetName. On the snake's head it swaps again after
// every animation update, so frames the animation sets are shown in the skin too.

#include "engine/Behaviour.h"
#include "engine/render/SpriteSheet.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qt {

class SpriteRenderer;

class ReSkinAnimation : public Behaviour {
public:
    /// The sheet's name below "Snake/" ("Skin0", "Skin1" …). Empty, or a sheet that does not exist,
    /// leaves the sprites as they are.
    std::string spriteSheetName;

    /// Loads the sheet and swaps the sprites.
    void Start() override;
    /// On the head only: swaps again after the frame's animation update.
    void LateUpdate() override;

private:
    void Replace();
    /// The sheet's sprite named as `sprite`, or null; remembered, as the head asks every frame.
    const std::shared_ptr<Sprite>& Skinned(const std::shared_ptr<Sprite>& sprite);
    std::shared_ptr<SpriteSheet> sheet_;
    // Each sprite met with its sheet sprite; holding both keeps a pointer from naming another sprite.
    std::vector<std::pair<std::shared_ptr<Sprite>, std::shared_ptr<Sprite>>> skinned_;
    std::string loadedName_;
    std::vector<SpriteRenderer*> renderers_; ///< the walk's list, kept for its capacity
};

} // namespace qt
