#pragma once
// A UI text through SDL2_ttf: UTF-8 (Chinese included), wrapped inside its rectangle (at spaces,
// or between any two CJK characters), "\n" for line breaks, aligned, with an optional outline
// and shadow. The rendered lines are kept as one texture and redrawn only when the text, font,
// size, style, wrap width or colours change; fading the alpha costs nothing.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiStamp.h"

#include <memory>
#include <string>

namespace qt {

class Texture;

/// Where the block of lines sits in the rectangle, and how lines align with each other.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// Wrap lines at the rectangle's width, or let them run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Drop lines that do not fit the rectangle's height, or let them run past it.
enum class VerticalWrapMode { Truncate, Overflow };
/// The face style the glyphs are rendered in.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A text in a RectTransform, drawn in its colour. Sizes are canvas units; the glyphs are
/// rendered at the canvas's real pixel scale so they stay sharp in a larger window.
class Text : public Graphic {
public:
    /// The UTF-8 text; "\n" starts a new line.
    Watched<std::string> text;
    /// The font file; the default has Chinese glyphs.
    Watched<std::shared_ptr<Font>> font{Font::Default()};
    /// Glyph size in canvas units.
    Watched<int> fontSize{28};
    /// Bold and / or italic.
    Watched<FontStyle> fontStyle{FontStyle::Normal};
    /// Where the lines sit in the rectangle.
    Watched<TextAnchor> alignment{TextAnchor::UpperLeft};
    /// Wrap at the rectangle's width or not.
    Watched<HorizontalWrapMode> horizontalOverflow{HorizontalWrapMode::Wrap};
    /// Overflow by default, so a text never vanishes because its box is a pixel short.
    Watched<VerticalWrapMode> verticalOverflow{VerticalWrapMode::Overflow};
    /// Multiplies the font's line height.
    Watched<float> lineSpacing{1};
    /// Outline thickness in canvas units (0: no outline) and its colour.
    Watched<float> outlineWidth{0};
    Watched<Color> outlineColor{Color::black()};
    /// Shadow offset in canvas units (right and up; zero: no shadow) and its colour.
    Watched<Vector2> shadowDistance;
    Watched<Color> shadowColor{Color(0, 0, 0, 0.5f)};

    /// The width of the longest line without wrapping, in canvas units.
    float preferredWidth() const;
    /// The height of the lines wrapped at the rectangle's width, in canvas units.
    float preferredHeight() const;
    /// How many times the text was rendered into its texture (the cache at work).
    int renderCount() const { return renderCount_; }

    /// Draws the cached texture, rendering it first when something it shows changed.
    void Draw(CanvasTarget& target, float groupAlpha) override;

private:
    /// Everything else the rendered texture depends on, in pixels of the target (the text is
    /// compared on its own, so an unchanged text costs no copy per frame).
    struct Key {
        const Font* font = nullptr;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        int wrapWidth = 0;  // 0: no wrapping
        int boxHeight = -1; // lines beyond it are dropped; -1: no limit
        int lineAlignment = 0;
        Watched<float> lineSpacing{1};
        int outline = 0;
        int shadowX = 0, shadowY = 0;
        Color color, outlineColor, shadowColor;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float pixelsPerUnit) const;
    /// The lines' top-to-top distance in pixels for a face.
    int LineSkip(_TTF_Font* face) const;
    /// Renders renderedText_ with key_ into texture_; false when the font cannot be read.
    bool Render();

    std::string renderedText_;
    Key key_;
    bool rendered_ = false;
    bool fontMissing_ = false;
    std::shared_ptr<Texture> texture_;
    /// The lines' block inside the texture, and the texture's margin for outline and shadow (pixels).
    int blockWidth_ = 0, blockHeight_ = 0, padLeft_ = 0, padBottom_ = 0;
    int renderCount_ = 0;
};

} // namespace qt
