/*
 * Turns resource paths into textures, sheets and sprites and keeps the results in one process-wide
 * cache. LoadSprite builds on LoadTexture and LoadSheet, and all of them find files through
 * Resolve, which walks the search paths in order. Failures are cached as well, so a missing
 * picture is logged on the first request and not searched for again until Clear. Changing the
 * search paths clears the cache.
 */
#include "engine/render/Resources.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <filesystem>
#include <map>

namespace qt {

namespace {

struct Cache {
    std::vector<std::string> extraPaths;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<SpriteSheet>> sheets; // null entries: known to be missing
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    SheetPages pages;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string Joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const auto& f : folders) out += (out.empty() ? "" : ", ") + f;
    return out;
}

// Makes "UI/a.png" and "UI/a" share one cache entry. The match is case-sensitive, and a path that
// is nothing but ".png" is kept whole.
std::string WithoutPng(const std::string& path) {
    constexpr std::string_view png = ".png";
    if (path.size() > png.size() && path.compare(path.size() - png.size(), png.size(), png) == 0)
        return path.substr(0, path.size() - png.size());
    return path;
}

} // namespace

std::vector<std::string> Resources::searchPaths() {
    std::vector<std::string> paths = TheCache().extraPaths;
    paths.push_back(FileSystem::Join(Application::streamingAssetsPath(), "art"));
#ifdef QT_GENERATED_ART_DIR
    paths.push_back(QT_GENERATED_ART_DIR);
#endif
    return paths;
}

void Resources::AddSearchPath(const std::string& folder) {
    auto& paths = TheCache().extraPaths;
    // In front of the earlier ones, so the newest folder wins. Cached results are dropped because
    // this folder may hold another file for the same path.
    paths.insert(paths.begin(), folder);
    Clear();
}

void Resources::RemoveSearchPath(const std::string& folder) {
    std::erase(TheCache().extraPaths, folder);
    Clear();
}

// Pictures already handed out live on through their shared pointers; only later loads read the
// files again. The pages go too, so sheets loaded afterwards start on fresh ones.
void Resources::Clear() {
    Cache& cache = TheCache();
    cache.textures.clear();
    cache.sheets.clear();
    cache.sprites.clear();
    cache.pages = {};
}

std::string Resources::Resolve(const std::string& path, const std::string& extension) {
    // A dot inside the last part of the path counts as an extension: "UI/a" is looked up as
    // "UI/a.png", but "UI/a.b" as it stands.
    const bool hasExtension = std::filesystem::path(path).has_extension();
    for (const auto& folder : searchPaths()) {
        std::string file = FileSystem::Join(folder, hasExtension ? path : path + extension);
        // With an error code, a folder that cannot be read counts as no match instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) return file;
    }
    return {};
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    auto& textures = TheCache().textures;
    const std::string key = WithoutPng(path);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    std::shared_ptr<Texture> texture;
    if (std::string file = Resolve(path); file.empty()) {
        Debug::LogError("Missing image '" + path + "' (looked in " + Joined(searchPaths()) + ")");
    } else {
        std::string error;
        Image image = Image::Load(file, &error);
        if (image.empty())
            Debug::LogError("Cannot read image " + file + ": " + error);
        else
            texture = std::make_shared<Texture>(file, std::move(image));
    }
    if (!texture) texture = Texture::Placeholder();
    textures[key] = texture;
    return texture;
}

std::shared_ptr<SpriteSheet> Resources::LoadSheet(const std::string& path) {
    auto& sheets = TheCache().sheets;
    const std::string base = WithoutPng(path);
    if (auto it = sheets.find(base); it != sheets.end()) return it->second;
    std::shared_ptr<SpriteSheet> sheet;
    if (std::string file = Resolve(base + ".atlas.json", ""); file.empty()) {
        Debug::LogError("Missing sprite sheet '" + base + ".atlas.json' (looked in " + Joined(searchPaths()) + ")");
    } else if (auto text = FileSystem::ReadAll(file); !text) {
        Debug::LogError("Cannot read sprite sheet " + file);
    } else {
        std::string error;
        sheet = SpriteSheet::Parse(*text, LoadTexture(base), &error);
        if (!sheet) Debug::LogError("Broken sprite sheet " + file + ": " + error);
        else if (auto place = TheCache().pages.Add(*sheet->texture())) sheet->DrawFrom(*place);
    }
    sheets[base] = sheet;
    return sheet;
}

std::shared_ptr<Sprite> Resources::PlaceholderSprite() {
    // Half a world unit across, so a missing sprite is plain to see without hiding its neighbours.
    static const std::shared_ptr<Sprite> placeholder = Sprite::Create(Texture::Placeholder(), 128);
    return placeholder;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    auto& sprites = TheCache().sprites;
    const std::string base = WithoutPng(path);
    if (auto it = sprites.find(base); it != sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    const auto slash = base.rfind('/');
    // A standalone image wins over a sheet's sprite. For "UI/icons/play", UI/icons/play.png is
    // tried first, then UI/icons.atlas.json with the sprite name "play".
    if (!Resolve(base).empty()) {
        sprite = Sprite::Create(LoadTexture(base));
    } else if (slash != std::string::npos && !Resolve(base.substr(0, slash) + ".atlas.json", "").empty()) {
        sprite = LoadSprite(base.substr(0, slash), base.substr(slash + 1));
    } else {
        Debug::LogError("Missing sprite '" + path + "': no image and no sheet holding it (looked in " +
                        Joined(searchPaths()) + ")");
        sprite = PlaceholderSprite();
    }
    sprites[base] = sprite;
    return sprite;
}

bool Resources::Exists(const std::string& path) {
    const std::string base = WithoutPng(path);
    if (!Resolve(base).empty()) return true;
    const auto slash = base.rfind('/');
    // LoadSheet logs a missing atlas, so the file is looked for first to keep this check quiet.
    if (slash == std::string::npos || Resolve(base.substr(0, slash) + ".atlas.json", "").empty()) return false;
    const auto sheet = LoadSheet(base.substr(0, slash));
    return sheet && sheet->GetSprite(base.substr(slash + 1));
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& sheetPath, const std::string& name) {
    auto& sprites = TheCache().sprites;
    // The "#" keeps a sheet's sprite apart from a plain path in the shared map: sheet "UI/icons"
    // and name "play" give "UI/icons#play".
    const std::string key = WithoutPng(sheetPath) + "#" + name;
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto sheet = LoadSheet(sheetPath)) {
        sprite = sheet->GetSprite(name);
        if (!sprite) Debug::LogError("Sprite sheet '" + sheetPath + "' has no sprite '" + name + "'");
    }
    if (!sprite) sprite = PlaceholderSprite();
    sprites[key] = sprite;
    return sprite;
}

} // namespace qt
