/*
 * Runs one pass from both Start and LateUpdate: it reloads the sheet when spriteSheetName has
 * changed, then swaps renderer sprites through the skinned_ cache, so on the head a new name takes
 * effect while playing.
 */
#include "meta/ReSkinAnimation.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

void ReSkinAnimation::Start() { Replace(); }

void ReSkinAnimation::LateUpdate() {
    if (CompareTag(Settings::SnakeHead)) Replace();
}

void ReSkinAnimation::Replace() {
    if (spriteSheetName != loadedName_) {
        loadedName_ = spriteSheetName;
        const std::string path = "Snake/" + spriteSheetName;
        // A skin without a sheet keeps the default look, without a complaint per object.
        skinned_.clear();
        sheet_ = !spriteSheetName.empty() && !Resources::Resolve(path + ".atlas.json", "").empty()
                     ? Resources::LoadSheet(path)
                     : nullptr;
    }
    if (!sheet_) return;
    gameObject()->GetComponentsInChildren(renderers_, true);
    for (SpriteRenderer* renderer : renderers_) {
        if (!renderer->sprite()) continue;
        const std::shared_ptr<Sprite>& skinned = Skinned(renderer->sprite());
        if (skinned && skinned != renderer->sprite()) renderer->SetSprite(skinned);
    }
}

const std::shared_ptr<Sprite>& ReSkinAnimation::Skinned(const std::shared_ptr<Sprite>& sprite) {
    for (const auto& [from, to] : skinned_)
        if (from == sprite) return to;
    // Misses are stored as null too, so a sprite absent from the sheet is looked up once; the
    // returned reference points into the vector and lasts only until the next insertion.
    return skinned_.emplace_back(sprite, sheet_->GetSprite(sprite->name())).second;
}

} // namespace qt
