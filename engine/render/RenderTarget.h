#pragma once
// One frame's drawing surface seen through a camera: maps world units to target pixels and draws
// sprites there. Renderers receive it in their Draw.

#include "engine/Math.h"

#include <cstdint>

struct SDL_Renderer;

namespace qt {

class CoverageGrid;
class Sprite;

/// A target of width x height pixels looking at the world through an orthographic view.
class RenderTarget {
public:
    /// `center` is the world point at the middle of the target; `orthographicSize` is half the
    /// visible height in world units.
    RenderTarget(SDL_Renderer* renderer, int width, int height, Vector2 center, float orthographicSize);
    /// The same at a given number of target pixels per world unit.
    static RenderTarget AtScale(SDL_Renderer* renderer, int width, int height, Vector2 center, float pixelsPerUnit);

    /// The SDL renderer drawn with.
    SDL_Renderer* renderer() const { return renderer_; }
    /// The world point at the middle of the target.
    Vector2 center() const { return center_; }
    /// Sprites are drawn with this SDL blend mode instead of their own (0: their own).
    void SetBlendMode(int sdlBlendMode) { blendMode_ = sdlBlendMode; }
    /// Marks what each sprite covers in `grid` (nullptr: nothing is marked).
    void SetCoverage(CoverageGrid* grid) { coverage_ = grid; }
    /// Only marks the coverage, drawing nothing: to learn what a pass covers before drawing it.
    void SetMeasuring(bool measuring) { measuring_ = measuring; }
    /// Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Target pixels per world unit.
    float pixelsPerUnit() const { return scale_; }
    /// A world point in target pixels (origin top left, y down, as SDL draws).
    Vector2 WorldToPixel(Vector2 world) const {
        return {width_ * 0.5f + (world.x - center_.x) * scale_, height_ * 0.5f - (world.y - center_.y) * scale_};
    }
    /// True when a circle of `radius` target pixels around `pixel` touches the target.
    bool Touches(Vector2 pixel, float radius) const {
        return pixel.x + radius >= 0 && pixel.y + radius >= 0 && pixel.x - radius <= width_ && pixel.y - radius <= height_;
    }

    /// A colour channel in [0, 1] as a byte.
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f);
    }

    /// Draws `sprite` with its pivot at `position`, turned `angle` degrees counter-clockwise,
    /// scaled (a negative scale mirrors), tinted, mirrored on request. Off-target sprites cost nothing.
    void DrawSprite(const Sprite& sprite, Vector2 position, float angle, Vector2 scale, Color tint, bool flipX = false,
                    bool flipY = false);

private:
    SDL_Renderer* renderer_;
    int width_, height_;
    Vector2 center_;
    float scale_;
    int blendMode_ = 0;
    CoverageGrid* coverage_ = nullptr;
    bool measuring_ = false;
};

} // namespace qt
