/*
 * Turns a sprite's world placement into a pixel rectangle, then marks its coverage, draws it, or
 * both. DrawSprite first drops invisible and off-target sprites, then works out mirroring and
 * pivot. Upright sprites are snapped to whole pixels, while turned or mirrored ones keep their
 * fractional position. Coverage is marked before the measuring exit, so a measuring pass records
 * the same area as a drawing one.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/CoverageGrid.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <cmath>

namespace qt {

// A height of 600 with size 5 gives 60 pixels per unit; a size of zero or less counts as 1, which
// avoids dividing by zero.
RenderTarget::RenderTarget(SDL_Renderer* renderer, int width, int height, Vector2 center, float orthographicSize)
    : renderer_(renderer), width_(width), height_(height), center_(center),
      scale_(height / (2.0f * (orthographicSize > 0 ? orthographicSize : 1.0f))) {}

RenderTarget RenderTarget::AtScale(SDL_Renderer* renderer, int width, int height, Vector2 center, float pixelsPerUnit) {
    RenderTarget target(renderer, width, height, center, 1);
    target.scale_ = pixelsPerUnit;
    return target;
}

void RenderTarget::DrawSprite(const Sprite& sprite, Vector2 position, float angle, Vector2 scale, Color tint,
                              bool flipX, bool flipY) {
    if (tint.a <= 0) return;
    const float w = sprite.rect().width / sprite.pixelsPerUnit() * std::fabs(scale.x) * scale_;
    const float h = sprite.rect().height / sprite.pixelsPerUnit() * std::fabs(scale.y) * scale_;
    const Vector2 at = WorldToPixel(position);
    // With the pivot inside the picture, no corner is farther from it than the diagonal, and w + h
    // is never less than that. For 30 x 40 pixels the reach is at most 50 and the radius tested is
    // 70.
    if (w <= 0 || h <= 0 || !Touches(at, w + h)) return;
    SDL_Texture* texture = sprite.drawnTexture()->Get(renderer_);
    if (!texture) return;

    // A mirrored sprite turns about the same pivot, now on the other side of its picture.
    const bool mirrorX = flipX != (scale.x < 0), mirrorY = flipY != (scale.y < 0);
    const float px = mirrorX ? 1 - sprite.pivot().x : sprite.pivot().x;
    const float py = mirrorY ? sprite.pivot().y : 1 - sprite.pivot().y; // y down on the target
    const SDL_FPoint pivot{px * w, py * h};
    const SDL_FRect to{at.x - pivot.x, at.y - pivot.y, w, h};
    const Rect r = sprite.drawnRect();
    const SDL_Rect from{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);

    const bool turned = angle != 0 || flip != 0;
    // Edges on whole pixels, each rounded once: tiles side by side share an edge, no seam.
    const float left = std::floor(to.x + 0.5f), top = std::floor(to.y + 0.5f);
    // With x 10.4 and width 10.4, the left edge rounds to 10 and the right from 20.8 to 21, so the
    // width is 11 and a neighbour starting at 20.8 also begins at 21.
    const SDL_FRect snapped{left, top, std::floor(to.x + to.w + 0.5f) - left, std::floor(to.y + to.h + 0.5f) - top};
    if (coverage_) {
        // This square around the pivot holds the sprite at any angle, at the price of marking more
        // than it covers.
        if (turned) coverage_->Mark(at.x - w - h, at.y - w - h, at.x + w + h, at.y + w + h);
        else coverage_->Mark(snapped.x, snapped.y, snapped.x + snapped.w, snapped.y + snapped.h);
    }
    if (measuring_) return;

    // SDL keeps these values on the texture, so each draw sets them anew.
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    if (blendMode_ != 0) SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode_));
    DrawCalls::Add();
    // SDL turns clockwise for positive angles, hence the minus sign.
    if (turned) SDL_RenderCopyExF(renderer_, texture, &from, &to, -angle, &pivot, static_cast<SDL_RendererFlip>(flip));
    else SDL_RenderCopyF(renderer_, texture, &from, &snapped);
    if (blendMode_ != 0) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

} // namespace qt
