#pragma once
// A font file opened through SDL2_ttf at the pixel sizes texts ask for. The default is
// WenQuanYi Micro Hei, which has the Chinese glyphs the game's texts need.

#include <map>
#include <memory>
#include <optional>
#include <string>

struct _TTF_Font;

namespace qt {

/// One font file and its faces by pixel size. Shared: texts hold it by shared_ptr.
class Font {
public:
    /// The system font with CJK glyphs (Debian package fonts-wqy-microhei).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// The font at `path`, cached; the file is read whole on first use.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// The default font.
    static std::shared_ptr<Font> Default();

    /// Closes the faces.
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font file.
    const std::string& path() const { return path_; }
    /// The face at this pixel size, or nullptr when the file cannot be read (logged once,
    /// naming the file; texts then draw the placeholder).
    _TTF_Font* Get(int pixelSize);

private:
    explicit Font(std::string path) : path_(std::move(path)) {}

    std::string path_;
    /// The file's bytes, which the faces read from.
    std::optional<std::string> data_;
    bool failed_ = false;
    std::map<int, _TTF_Font*> faces_;
};

} // namespace qt
