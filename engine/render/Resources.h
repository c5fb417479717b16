#pragma once
// Finds and caches art by resource path ("Snake/Skin0/dau", "UI/button_play"), the way the game's
// code names it. Paths are relative to the art folders and may leave out ".png".
//
// Folders searched, first match wins: those added with AddSearchPath (newest first), then
// `<streamingAssetsPath>/art` (hand-made or shipped art), then the build tree's generated art
// (rasterised from assets/art/ at build time, compiled in as QT_GENERATED_ART_DIR).
//
// Nothing here fails hard: a missing or broken file logs one line naming it and yields the
// magenta checker placeholder, so the gap is visible on screen.

#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

/// The art cache: textures, sheets and sprites by resource path.
class Resources {
public:
    /// The texture at `path`, or the placeholder (logged once) when it is missing or broken.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    /// The sheet `<path>.png` + `<path>.atlas.json`, or nullptr (logged once).
    static std::shared_ptr<SpriteSheet> LoadSheet(const std::string& path);
    /// A standalone image `<path>.png` as a sprite; failing that, the last part of the path as a
    /// sprite of the sheet named by the rest ("Snake/Skin0/dau" = sprite "dau" of sheet
    /// "Snake/Skin0"). The placeholder sprite (logged once) when neither exists.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    /// The sprite `name` of the sheet at `sheetPath`, or the placeholder sprite (logged once).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& sheetPath, const std::string& name);
    /// True when LoadSprite(path) would find a picture: a standalone image, or a sprite of the
    /// sheet named by the rest of the path. Quiet: nothing is logged for a missing one.
    static bool Exists(const std::string& path);
    /// The sprite drawn for anything missing.
    static std::shared_ptr<Sprite> PlaceholderSprite();

    /// Adds an art folder searched before the others (tests, mods).
    static void AddSearchPath(const std::string& folder);
    /// Removes a folder added with AddSearchPath.
    static void RemoveSearchPath(const std::string& folder);
    /// The folders searched, in order.
    static std::vector<std::string> searchPaths();
    /// The file a resource path resolves to (`extension` added when the path has none), or "".
    static std::string Resolve(const std::string& path, const std::string& extension = ".png");
    /// Forgets everything cached (the next load reads the files again).
    static void Clear();
};

} // namespace qt
