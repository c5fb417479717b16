/*
 * Draws text by rendering it into a texture with SDL_ttf and reusing that texture until something
 * that shapes it changes. Draw builds a Key of pixel-scaled settings, compares it and the text
 * with the last render, and calls Render on a difference. Render breaks the lines, lays shadow,
 * outline and glyphs over each other and leaves the block size and margins for Draw to place. The
 * preferred sizes go through the same line breaking.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture.h"
#include "engine/ui/CanvasTarget.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qt {

namespace {

/// One laid-out line and its width in pixels.
struct Line {
    std::string text;
    int width = 0;
};

/// The code point starting at byte i of UTF-8 text; i moves past it. Bad bytes read as U+FFFD.
char32_t Decode(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    // The number of continuation bytes, from the lead byte's top bits: 0xC3 gives 1, 0xE4 gives 2.
    // A stray continuation byte gives -1 and is skipped alone.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    if (extra < 0) return 0xfffd;
    // Keeps the lead's payload bits: for 0xC3 0xA9 that is 3, and the loop makes it 3 * 64 + 0x29
    // = 0xE9.
    char32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
    for (; extra > 0; --extra, ++i) {
        // i stays on the offending byte, so it is read as the next character's lead.
        if (i >= s.size() || (byte(i) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (byte(i) & 0x3f);
    }
    return cp;
}

/// CJK ideographs, kana, hangul and full-width forms: a line may break before or after any.
bool IsWide(char32_t c) { return c >= 0x2e80; }

/// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
    static constexpr char32_t kClosing[] = {U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）', U'」', U'』', U'》',
                                            U'〉', U'…', U',', U'.', U'!', U'?', U';', U':', U')'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

int Width(TTF_Font* face, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(face, s.c_str(), &w, &h);
    return w;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

/// Breaks one paragraph (no "\n") into lines no wider than wrapWidth pixels (0: no limit).
void BreakParagraph(TTF_Font* face, const std::string& paragraph, int wrapWidth, std::vector<Line>& lines) {
    std::string rest = paragraph;
    while (true) {
        const int width = Width(face, rest);
        std::vector<std::size_t> starts;
        std::vector<char32_t> cps;
        for (std::size_t i = 0; i < rest.size();) {
            starts.push_back(i);
            cps.push_back(Decode(rest, i));
        }
        const int count = static_cast<int>(cps.size());
        int fit = count;
        if (wrapWidth > 0 && width > wrapWidth) TTF_MeasureUTF8(face, rest.c_str(), wrapWidth, nullptr, &fit);
        if (fit >= count) {
            // An empty paragraph lands here and adds an empty line, which keeps blank lines in the
            // text. A paragraph that fits whole keeps its outer spaces.
            lines.push_back({rest, width});
            return;
        }
        // Break at the last place a line may end: around a space or a wide character.
        fit = std::max(fit, 1);
        const auto breakable = [&](int k) {
            return cps[k - 1] == U' ' || cps[k] == U' ' || IsWide(cps[k - 1]) || IsWide(cps[k]);
        };
        // k counts the characters kept on this line. When 8 characters of "hello world" fit, k
        // steps back to 6, just after the space, giving "hello" and "world".
        int k = fit;
        while (k > 0 && !breakable(k)) --k;
        if (k == 0) k = fit; // a word longer than the line is cut
        else if (k > 1 && IsClosing(cps[k]) && breakable(k - 1)) --k; // take a character along
        const std::string line = Trim(rest.substr(0, starts[k]));
        lines.push_back({line, Width(face, line)});
        rest = Trim(rest.substr(starts[k]));
        if (rest.empty()) return;
    }
}

// Splits at each newline, so two newlines between "a" and "b" give three lines, and empty text
// gives one. Carriage returns are dropped so that they are not measured as glyphs.
std::vector<Line> BreakLines(TTF_Font* face, const std::string& text, int wrapWidth) {
    std::vector<Line> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        std::string paragraph = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        std::erase(paragraph, '\r');
        BreakParagraph(face, paragraph, wrapWidth, lines);
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

int StyleFlags(FontStyle style) {
    switch (style) {
    case FontStyle::Bold: return TTF_STYLE_BOLD;
    case FontStyle::Italic: return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case FontStyle::Normal: break;
    }
    return TTF_STYLE_NORMAL;
}

/// Straight-alpha "over" of an RGBA32 surface onto the image at (x, y), its alpha scaled.
void BlendOver(Image& image, SDL_Surface* src, int x, int y, float alphaScale) {
    SDL_Surface* dst = image.surface();
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch;
        auto* d = static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            const std::uint8_t* sp = s + sx * 4;
            if (dx < 0 || dx >= dst->w || sp[3] == 0) continue;
            std::uint8_t* dp = d + dx * 4;
            const float sa = sp[3] / 255.0f * alphaScale, da = dp[3] / 255.0f;
            // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. The weighted colours are
            // divided by this to stay straight-alpha, so a result of 0 is skipped before the
            // division.
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c)
                dp[c] = static_cast<std::uint8_t>(std::lround((sp[c] * sa + dp[c] * da * (1 - sa)) / oa));
            dp[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
        }
    }
}

// Alpha is left to BlendOver's alphaScale; passing it here too would apply it twice.
SDL_Color Opaque(Color c) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

} // namespace

// At least 1, because Render divides by it.
int Text::LineSkip(TTF_Font* face) const {
    return std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(face) * lineSpacing)));
}

float Text::preferredWidth() const {
    TTF_Font* face = font ? font->Get(fontSize) : nullptr;
    if (!face) return 0;
    // The face keeps the style last set, and style changes widths, so it is set before measuring.
    TTF_SetFontStyle(face, StyleFlags(fontStyle));
    int widest = 0;
    for (const Line& line : BreakLines(face, text, 0)) widest = std::max(widest, line.width);
    return static_cast<float>(widest);
}

float Text::preferredHeight() const {
    TTF_Font* face = font ? font->Get(fontSize) : nullptr;
    const RectTransform* rt = rectTransform();
    if (!face || text.value().empty()) return 0;
    TTF_SetFontStyle(face, StyleFlags(fontStyle));
    // BreakLines takes 0 as no limit, hence the minimum of 1. The current rect width counts, so a
    // later width change can alter the height.
    const int wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? std::max(1, static_cast<int>(rt->rect().width)) : 0;
    const int lines = static_cast<int>(BreakLines(face, text, wrap).size());
    return static_cast<float>((lines - 1) * LineSkip(face) + TTF_FontHeight(face));
}

// Collects what the rendered pixels depend on besides the text. Lengths are rounded to whole
// pixels, so changes too small to show reuse the texture. Needs a RectTransform, which Draw checks
// first.
Text::Key Text::MakeKey(float ppu) const {
    Key key;
    key.font = font.value().get();
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    key.style = fontStyle;
    const Rect r = rectTransform()->rect();
    if (horizontalOverflow == HorizontalWrapMode::Wrap) key.wrapWidth = std::max(1, static_cast<int>(std::lround(r.width * ppu)));
    if (verticalOverflow == VerticalWrapMode::Truncate) key.boxHeight = std::max(0, static_cast<int>(std::lround(r.height * ppu)));
    key.lineAlignment = static_cast<int>(alignment.value()) % 3;
    key.lineSpacing = lineSpacing;
    // A thin outline stays visible: 0.3 pixels becomes 1.
    key.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    key.shadowX = static_cast<int>(std::lround(shadowDistance.value().x * ppu));
    key.shadowY = static_cast<int>(std::lround(-shadowDistance.value().y * ppu)); // pixel rows run down
    key.color = color().WithAlpha(1); // alpha is applied when drawing, so fades need no render
    // Unused colours are cleared so that changing them causes no render.
    key.outlineColor = key.outline ? outlineColor.value() : Color::clear();
    key.shadowColor = key.shadowX || key.shadowY ? shadowColor.value() : Color::clear();
    return key;
}

// Works from key_ and renderedText_, which Draw sets first. False means the font is missing; true
// with no texture_ means there was nothing to draw.
bool Text::Render() {
    const Key& key = key_;
    ++renderCount_;
    texture_.reset();
    TTF_Font* face = font ? font->Get(key.pixelSize) : nullptr;
    if (!face) return false;
    TTF_SetFontStyle(face, StyleFlags(key.style));
    std::vector<Line> lines = BreakLines(face, renderedText_, key.wrapWidth);
    const int skip = LineSkip(face), height = TTF_FontHeight(face);
    if (key.boxHeight >= 0) {
        // A box of 50 with height 20 and skip 24 holds 1 + 30 / 24 = 2 lines; a line that would be
        // cut is left out whole.
        const int fitting = key.boxHeight < height ? 0 : 1 + (key.boxHeight - height) / skip;
        if (static_cast<int>(lines.size()) > fitting) lines.resize(fitting);
    }
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    if (lines.empty() || widest == 0) return true;

    blockWidth_ = widest;
    blockHeight_ = (static_cast<int>(lines.size()) - 1) * skip + height;
    // Margins make room for what reaches past the glyph block. Outline 2 with shadowX -3 gives 5
    // on the left and 2 on the right.
    padLeft_ = key.outline + std::max(0, -key.shadowX);
    const int padRight = key.outline + std::max(0, key.shadowX);
    const int padTop = key.outline + std::max(0, -key.shadowY);
    padBottom_ = key.outline + std::max(0, key.shadowY);
    Image image(blockWidth_ + padLeft_ + padRight, blockHeight_ + padTop + padBottom_);

    // Back to front: shadow, outline, glyphs; each line aligned within the block.
    struct Layer {
        int dx, dy, outline;
        Color color;
    };
    std::vector<Layer> layers;
    if (key.shadowColor.a > 0) layers.push_back({key.shadowX, key.shadowY, key.outline, key.shadowColor});
    if (key.outline > 0) layers.push_back({0, 0, key.outline, key.outlineColor});
    layers.push_back({0, 0, 0, key.color});
    for (const Layer& layer : layers) {
        TTF_SetFontOutline(face, layer.outline);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.empty()) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, lines[i].text.c_str(), Opaque(layer.color));
            SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (rgba) {
                // Alignment 0, 1 or 2 moves the line by none, half or all of its slack: with 40
                // spare, by 0, 20 or 40.
                const int align = (blockWidth_ - lines[i].width) * key.lineAlignment / 2;
                // An outlined surface is larger by the outline on each side, so it starts that
                // much further left and up.
                BlendOver(image, rgba, padLeft_ + align + layer.dx - layer.outline,
                          padTop + static_cast<int>(i) * skip + layer.dy - layer.outline, layer.color.a);
            }
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(glyphs);
        }
    }
    // The outline persists on the face and would widen later measurements.
    TTF_SetFontOutline(face, 0);
    texture_ = std::make_shared<Texture>("text \"" + renderedText_.substr(0, 24) + "\"", std::move(image));
    return true;
}

void Text::Draw(CanvasTarget& target, float groupAlpha) {
    const RectTransform* rt = rectTransform();
    if (!rt || text.value().empty()) return;
    Color tint = stateTint();
    tint.a *= color().a * groupAlpha;
    // Returns before MakeKey, so fully faded text is not rendered.
    if (tint.a <= 0) return;
    const float ppu = target.pixelsPerUnit();
    if (ppu <= 0) return;
    const Rect r = rt->rect();

    const Key key = MakeKey(ppu);
    if (!rendered_ || !(key == key_) || text != renderedText_) {
        key_ = key;
        renderedText_ = text;
        rendered_ = true;
        // A missing font is remembered, so the placeholder shows without a new lookup until the
        // key or text changes.
        fontMissing_ = !Render();
    }
    if (fontMissing_) return target.DrawPlaceholder(r);
    if (!texture_) return;

    // The block of lines placed by the alignment, then the texture around it with its margins.
    const float blockW = blockWidth_ / ppu, blockH = blockHeight_ / ppu;
    // Values run in rows of three: 4 is column 1, row 1, the centre.
    const int column = static_cast<int>(alignment.value()) % 3, row = static_cast<int>(alignment.value()) / 3;
    const float x = r.x + (r.width - blockW) * column / 2;
    // y grows upwards: for a rect from 0 to 100 and a block of 40, row 1 puts the top at 70.
    const float top = r.y + r.height - (r.height - blockH) * row / 2;
    // Margins are added outside the aligned block, so a shadow does not shift the text.
    const Rect local{x - padLeft_ / ppu, top - blockH - padBottom_ / ppu, texture_->width() / ppu, texture_->height() / ppu};
    target.DrawTexture(*texture_, {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())},
                       local, tint);
}

} // namespace qt
