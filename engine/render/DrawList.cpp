/*
 * Records draw calls as commands in order, with the vertices and indices of geometry pooled in two
 * shared arrays. Replay sends the commands to SDL, and Cover walks the same commands to mark the
 * area they may touch. Both follow the clip changes in sequence, so a command's effect depends on
 * the clip recorded before it. Textures are held as plain pointers and must still exist when the
 * list is replayed.
 */
#include "engine/render/DrawList.h"

#include "engine/render/CoverageGrid.h"
#include "engine/render/DrawCalls.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace qt {

// Replay passes the vertex array to SDL through a cast, so a difference in layout has to stop the
// build.
static_assert(sizeof(DrawList::Vertex) == sizeof(SDL_Vertex) && offsetof(DrawList::Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(DrawList::Vertex, u) == offsetof(SDL_Vertex, tex_coord));

// The reference points into commands_ and holds only until the next command is added.
DrawList::Command& DrawList::Add(Kind kind, SDL_Texture* texture, std::uint64_t stamp, Rgba color) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    c.texture = texture;
    // Replay does not use the stamp; it takes part in comparing lists, so the same texture pointer
    // with a new stamp counts as a change.
    c.stamp = stamp;
    c.color = color;
    return c;
}

void DrawList::Copy(SDL_Texture* texture, std::uint64_t stamp, Rgba tint, IntRect from, IntRect to) {
    Command& c = Add(Kind::Copy, texture, stamp, tint);
    c.from = from;
    c.to = to;
}

void DrawList::CopyTurned(SDL_Texture* texture, std::uint64_t stamp, Rgba tint, IntRect from, const float to[4], double angle,
                          bool mirrored) {
    Command& c = Add(Kind::CopyTurned, texture, stamp, tint);
    c.from = from;
    std::copy(to, to + 4, c.toF);
    c.angle = angle;
    c.mirrored = mirrored;
}

void DrawList::Fill(Rgba color, IntRect to) { Add(Kind::Fill, nullptr, 0, color).to = to; }

void DrawList::Geometry(SDL_Texture* texture, std::uint64_t stamp, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    Command& c = Add(Kind::Geometry, texture, stamp, {});
    // Positions are stored instead of pointers because the shared arrays may move as they grow.
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = static_cast<int>(vertices.size());
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = static_cast<int>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // The indices are copied unshifted: they count from this batch's first vertex, and Replay
    // passes SDL a pointer to that vertex.
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::Clip(const IntRect* to) {
    Command& c = Add(to ? Kind::Clip : Kind::NoClip, nullptr, 0, {});
    if (to) c.to = *to;
}

void DrawList::clear() {
    // The three arrays must be emptied together, since commands hold positions in the other two.
    // Their capacity stays for the next recording.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Cover(CoverageGrid& coverage) const {
    bool clipped = false;
    IntRect clip;
    auto mark = [&](float x0, float y0, float x1, float y1) {
        if (clipped) {
            x0 = std::max(x0, static_cast<float>(clip.x)), y0 = std::max(y0, static_cast<float>(clip.y));
            x1 = std::min(x1, static_cast<float>(clip.x + clip.w)), y1 = std::min(y1, static_cast<float>(clip.y + clip.h));
        }
        // A rectangle wholly outside the clip ends up with crossed edges and is dropped here.
        if (x1 > x0 && y1 > y0) coverage.Mark(x0, y0, x1, y1);
    };
    for (const Command& c : commands_) {
        switch (c.kind) {
        case Kind::Copy:
        case Kind::Fill:
            mark(static_cast<float>(c.to.x), static_cast<float>(c.to.y), static_cast<float>(c.to.x + c.to.w),
                 static_cast<float>(c.to.y + c.to.h));
            break;
        case Kind::CopyTurned: {
            // The angle is ignored: half of width plus height is at least half the diagonal, so
            // the square holds the quad however it is turned. For 30 x 40, reach is 35 and the
            // half diagonal 25.
            const float cx = c.toF[0] + c.toF[2] / 2, cy = c.toF[1] + c.toF[3] / 2, reach = (c.toF[2] + c.toF[3]) / 2;
            mark(cx - reach, cy - reach, cx + reach, cy + reach);
            break;
        }
        case Kind::Geometry: {
            const Vertex* first = vertices_.data() + c.firstVertex;
            // The box starts inside out so that the first vertex sets all four edges; with no
            // vertices it stays so and mark drops it.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int i = 0; i < c.vertexCount; ++i)
                x0 = std::min(x0, first[i].x), y0 = std::min(y0, first[i].y), x1 = std::max(x1, first[i].x), y1 = std::max(y1, first[i].y);
            mark(x0, y0, x1, y1);
            break;
        }
        case Kind::Clip:
            clipped = true;
            clip = c.to;
            break;
        case Kind::NoClip: clipped = false; break;
        }
    }
}

// A blendMode of 0 means no override, so SDL_BLENDMODE_NONE, which is also 0, cannot be requested
// through it.
void DrawList::Replay(SDL_Renderer* renderer, int blendMode) const {
    auto prepare = [&](SDL_Texture* texture, Rgba tint) {
        // Colour and alpha modulation stay on a texture between draws, so they are set again
        // before each use.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (blendMode != 0) SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
    };
    auto restore = [&](SDL_Texture* texture) {
        // Blend mode is also texture state. It is put back to ordinary blending, not to whatever
        // mode the texture had before.
        if (blendMode != 0 && texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    };
    bool clipped = false;
    for (const Command& c : commands_) {
        const SDL_Rect from{c.from.x, c.from.y, c.from.w, c.from.h}, to{c.to.x, c.to.y, c.to.w, c.to.h};
        switch (c.kind) {
        case Kind::Copy:
            prepare(c.texture, c.color);
            SDL_RenderCopy(renderer, c.texture, &from, &to);
            restore(c.texture);
            break;
        case Kind::CopyTurned: {
            prepare(c.texture, c.color);
            const SDL_FRect turned{c.toF[0], c.toF[1], c.toF[2], c.toF[3]};
            SDL_RenderCopyExF(renderer, c.texture, &from, &turned, c.angle, nullptr, c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            restore(c.texture);
            break;
        }
        case Kind::Fill: {
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            // A fill into a cache must add its colour the way the textured draws do.
            if (blendMode != 0) SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(blendMode));
            SDL_RenderFillRect(renderer, &to);
            if (blendMode != 0) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        }
        case Kind::Geometry: {
            // The colours are in the vertices, so white clears a tint left by an earlier copy.
            // Without a texture, SDL blends geometry by the renderer's draw mode instead.
            if (c.texture) prepare(c.texture, {255, 255, 255, 255});
            else if (blendMode != 0) SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(blendMode));
            SDL_RenderGeometry(renderer, c.texture, reinterpret_cast<const SDL_Vertex*>(vertices_.data() + c.firstVertex),
                               c.vertexCount, indices_.data() + c.firstIndex, c.indexCount);
            if (c.texture) restore(c.texture);
            else if (blendMode != 0) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        }
        case Kind::Clip:
            SDL_RenderSetClipRect(renderer, &to);
            clipped = true;
            // Skips the count below: a clip change is not a draw call.
            continue;
        case Kind::NoClip:
            SDL_RenderSetClipRect(renderer, nullptr);
            clipped = false;
            continue;
        }
        DrawCalls::Add();
    }
    // The clip belongs to the renderer and would otherwise cut whatever is drawn after this list.
    if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace qt
