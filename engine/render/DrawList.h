#pragma once
// A frame's draw calls written down instead of sent: compared with the last frame's to see that
// nothing changed, and replayed onto the target or into a cache. The canvas pass draws through it.

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qt {

class CoverageGrid;

/// Recorded textured quads, fills, geometry and clip changes, in order.
class DrawList {
public:
    struct Rgba {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Rgba&) const = default;
    };
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const IntRect&) const = default;
    };
    /// Laid out as SDL_Vertex.
    struct Vertex {
        float x, y;
        Rgba color;
        float u, v;
        bool operator==(const Vertex&) const = default;
    };

    /// The texture's `from` rectangle onto `to`, tinted; `stamp` is the texture's (Texture::stamp).
    void Copy(SDL_Texture* texture, std::uint64_t stamp, Rgba tint, IntRect from, IntRect to);
    /// The same turned `angle` degrees clockwise about the middle of `to` (x, y, w, h as floats),
    /// mirrored top-bottom on request.
    void CopyTurned(SDL_Texture* texture, std::uint64_t stamp, Rgba tint, IntRect from, const float to[4], double angle,
                    bool mirrored);
    void Fill(Rgba color, IntRect to);
    /// Triangles (texture may be null) of `vertices` by `indices`.
    void Geometry(SDL_Texture* texture, std::uint64_t stamp, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    /// Clips what follows to `to`, or (nullptr) stops clipping.
    void Clip(const IntRect* to);

    bool empty() const { return commands_.empty(); }
    void clear();
    /// Sends the calls to `renderer`; with `blendMode` (an SDL blend mode, 0 for their own) for
    /// every textured draw.
    void Replay(SDL_Renderer* renderer, int blendMode = 0) const;
    /// Marks in `coverage` what the calls would draw on, clipped as they would be.
    void Cover(CoverageGrid& coverage) const;

    bool operator==(const DrawList&) const = default;

private:
    enum class Kind : std::uint8_t { Copy, CopyTurned, Fill, Geometry, Clip, NoClip };
    struct Command {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        std::uint64_t stamp = 0;
        Rgba color;
        IntRect from, to;
        float toF[4] = {0, 0, 0, 0};
        double angle = 0;
        bool mirrored = false;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command&) const = default;
    };
    Command& Add(Kind kind, SDL_Texture* texture, std::uint64_t stamp, Rgba color);

    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace qt
