#include "engine/render/FpsOverlay.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qt {

namespace {

bool& Visible() {
    static bool visible = [] {
        const char* env = std::getenv("QUARTERTURN_FPS");
        return env && std::strcmp(env, "0") != 0 && *env;
    }();
    return visible;
}

/// A 3 x 5 pixel font: each glyph is five rows of three bits, the top row first.
struct Glyph {
    char c;
    unsigned char rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'F', {7, 4, 6, 4, 4}},
    {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}}, {'M', {5, 7, 7, 5, 5}},
};

void DrawText(SDL_Renderer* renderer, const char* text, float x, float y, float dot) {
    for (; *text; ++text, x += 4 * dot)
        for (const Glyph& g : kGlyphs) {
            if (g.c != *text) continue;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g.rows[row] & (4 >> col)) {
                        SDL_FRect r{x + col * dot, y + row * dot, dot, dot};
                        SDL_RenderFillRectF(renderer, &r);
                    }
        }
}

} // namespace

void FpsOverlay::SetVisible(bool visible) { Visible() = visible; }
bool FpsOverlay::visible() { return Visible(); }

void FpsOverlay::FrameStart() {
    if (world_.input().GetKeyDown(KeyCode::F3)) Visible() = !Visible();
    ++frames_;
    windowSeconds_ += world_.time().unscaledDeltaTime;
    if (windowSeconds_ >= 0.5) {
        fps_ = static_cast<float>(frames_ / windowSeconds_);
        milliseconds_ = static_cast<float>(windowSeconds_ * 1000 / frames_);
        frames_ = 0;
        windowSeconds_ = 0;
    }
}

void FpsOverlay::Draw(SDL_Renderer* renderer, int width) const {
    if (!Visible()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f FPS %.1f MS", fps_, milliseconds_);
    // Sized to the target so it reads the same on the reference screen and in a big window.
    const float dot = width / 150.0f;
    const float length = static_cast<float>(std::strlen(text));
    SDL_FRect panel{dot * 2, dot * 2, (length * 4 + 3) * dot, 9 * dot};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
    SDL_RenderFillRectF(renderer, &panel);
    SDL_SetRenderDrawColor(renderer, 120, 255, 140, 255);
    DrawText(renderer, text, panel.x + 2 * dot, panel.y + 2 * dot, dot);
}

} // namespace qt
