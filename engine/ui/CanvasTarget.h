#pragma once
// One frame's drawing surface for the canvas pass: maps a graphic's local space (canvas units,
// through its Transform and the canvas scale) to target pixels and draws textured rectangles.
// Axis-aligned rectangles are snapped to whole pixels, so texts and nine-slice edges stay sharp.
// The draws are written into a DrawList, which the canvas pass then shows.

#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qt {

class DrawList;
class Texture;
class Transform;

/// A width x height target showing a screen of screenSize pixels (origin bottom left).
class CanvasTarget {
public:
    /// Made by the canvas pass for one frame; the draws go into `list` (textures are uploaded to `renderer`).
    CanvasTarget(SDL_Renderer* renderer, int width, int height, Vector2 screenSize, DrawList& list);
    /// Turns clipping off again.
    ~CanvasTarget();
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;

    /// Makes `transform`'s local space the space of the following draws; `canvasScaleFactor` is
    /// the screen pixels per canvas unit of the canvas being drawn.
    void SetSpace(const Transform& transform, float canvasScaleFactor);
    /// Target pixels per canvas unit of the current canvas, element scale left out: the
    /// resolution texts are rendered at, so a scale tween does not re-render them.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Clips the following draws to a screen rectangle, or stops clipping.
    void SetClip(bool clipped, Rect screenClip);

    /// Draws the texture's `source` rectangle (pixels, (x, y) its top-left corner) over the
    /// local rectangle `local` ((x, y) its lower-left corner), tinted.
    void DrawTexture(Texture& texture, Rect source, Rect local, Color tint);
    /// Fills the local rectangle with a colour (images without a sprite).
    void FillRect(Rect local, Color color);
    /// Draws a triangle fan around points[0]: local points with texture coordinates (0..1 from
    /// the texture's top left). Radial fills use it.
    void DrawFan(Texture& texture, const std::vector<Vector2>& points, const std::vector<Vector2>& uv, Color tint);
    /// The magenta checker over `local`, for a missing font or picture.
    void DrawPlaceholder(Rect local);

    /// A texture drawn from, as it was: its stamp and its copy on the renderer.
    struct TextureUse {
        Texture* texture;
        std::uint64_t stamp;
        SDL_Texture* uploaded;
    };
    /// The textures drawn from so far.
    const std::vector<TextureUse>& textures() const { return textures_; }

private:
    /// The texture on the renderer, noted in textures_.
    SDL_Texture* Use(Texture& texture);
    Vector2 ToTarget(Vector2 local) const { return origin_ + axisX_ * local.x + axisY_ * local.y; }
    /// True when local axes map to target axes unmirrored: rectangles stay rectangles.
    bool AxisAligned() const;
    /// The local rectangle in whole target pixels; false when it covers none.
    bool PixelRect(Rect local, int& x0, int& y0, int& x1, int& y1) const;
    /// Whether local points, taken as the corners of a shape, reach into the target. What lies
    /// wholly outside draws nothing, so it is left out, its texture not even uploaded (the HUD
    /// holds panels that wait off screen).
    bool Reaches(const Vector2* local, std::size_t count) const;
    bool Reaches(Rect local) const;

    SDL_Renderer* renderer_;
    DrawList& list_;
    int width_, height_;
    Vector2 screenToTarget_;
    Vector2 origin_, axisX_, axisY_;
    float pixelsPerUnit_ = 1;
    bool clipped_ = false;
    std::vector<TextureUse> textures_;
    Rect clip_;
};

} // namespace qt
