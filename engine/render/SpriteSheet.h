#pragma once
// One texture holding many sprites addressed by name (an atlas), as skins and tile sets need.
//
// On disk a sheet is `<name>.png` plus `<name>.atlas.json`:
//   { "pixelsPerUnit": 200,
//     "sprites": { "dau": { "x": 0, "y": 0, "w": 64, "h": 64, "pivot": [0.5, 0.5],
//                           "border": [left, bottom, right, top] } } }
// "pivot" (fraction from the bottom left) and "border" (nine-slice, in pixels) may be left out.

#include "engine/render/SheetPages.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qt {

/// A named set of sprites on one texture.
class SpriteSheet {
public:
    /// Reads the atlas description `json` for `texture`; nullptr with `error` set when it is broken.
    static std::shared_ptr<SpriteSheet> Parse(const std::string& json, std::shared_ptr<Texture> texture,
                                              std::string* error = nullptr);

    /// The one texture every sprite of the sheet lies on.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// From now on its sprites are drawn from the copy of its texture at `place`.
    void DrawFrom(const PagePlace& place);
    /// The sprite called `name`, or nullptr.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    /// The names of all sprites, sorted.
    std::vector<std::string> names() const;
    /// How many sprites it holds.
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

} // namespace qt
