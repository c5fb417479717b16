#include "engine/ui/Font.h"

#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace qt {

std::shared_ptr<Font> Font::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    auto& font = cache[path];
    if (!font) font.reset(new Font(path));
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load(kDefaultPath); }

Font::~Font() {
    if (!TTF_WasInit()) return; // SDL_ttf already shut down and took the faces with it
    for (auto& [size, face] : faces_) TTF_CloseFont(face);
}

TTF_Font* Font::Get(int pixelSize) {
    if (failed_) return nullptr;
    pixelSize = std::max(1, pixelSize);
    if (auto it = faces_.find(pixelSize); it != faces_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        failed_ = true;
        Debug::LogError("Cannot start SDL_ttf for font " + path_ + ": " + TTF_GetError());
        return nullptr;
    }
    // Read once for every size: a face reading its glyphs from the file seeks and reads for each
    // new glyph, and a screen of new text cost tens of ms in system calls.
    if (!data_) {
        std::string error;
        constexpr std::size_t kMostBytes = std::size_t{1} << 30; // SDL reads memory of an int's size
        data_ = FileSystem::ReadAll(path_, kMostBytes, &error);
        if (!data_) {
            failed_ = true;
            Debug::LogError("Cannot read font " + path_ + ": " + error + " (texts show a placeholder)");
            return nullptr;
        }
    }
    // At SDL_ttf's 72 dpi a point is a pixel.
    TTF_Font* face = TTF_OpenFontRW(SDL_RWFromConstMem(data_->data(), static_cast<int>(data_->size())), 1, pixelSize);
    if (!face) {
        failed_ = true;
        Debug::LogError("Cannot open font " + path_ + ": " + TTF_GetError() + " (texts show a placeholder)");
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT); // smoother anti-aliased CJK strokes
    faces_[pixelSize] = face;
    return face;
}

} // namespace qt
