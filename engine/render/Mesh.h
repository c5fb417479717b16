#pragma once
// Triangles with texture coordinates and vertex colours, in an object's local units.

#include "engine/Math.h"

#include <vector>

namespace qt {

/// A triangle mesh. uv (0, 0) is the texture's bottom-left corner, (1, 1) its top right.
struct Mesh {
    /// Vertex positions in the object's local units.
    std::vector<Vector2> vertices;
    /// One per vertex.
    std::vector<Vector2> uv;
    /// One per vertex, or empty for white.
    std::vector<Color> colors;
    /// Three vertex indices per triangle.
    std::vector<int> triangles;

    /// The 16-vertex nine-slice grid: a 4 x 4 lattice through the corners of `outer` and
    /// `inner`, with the texture's outer edge on `outer` and its inner rectangle `innerUv` on
    /// `inner`. Growing `inner` (the opening iris) stretches only the middle cell. Vertex i is at
    /// column i % 4, row i / 4, counted from the bottom left.
    static Mesh NineSlice(Rect outer, Rect inner, Rect innerUv = {0.25f, 0.25f, 0.5f, 0.5f});
    /// False when the arrays disagree (uv or colors of the wrong length, indices out of range).
    bool IsValid() const;
};

} // namespace qt
