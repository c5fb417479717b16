/*
 * Builds the nine-slice grid and checks that a mesh's arrays agree, so that drawing code can index
 * them without testing each vertex again.
 */
#include "engine/render/Mesh.h"

namespace qt {

Mesh Mesh::NineSlice(Rect outer, Rect inner, Rect innerUv) {
    const float xs[4] = {outer.x, inner.x, inner.x + inner.width, outer.x + outer.width};
    const float ys[4] = {outer.y, inner.y, inner.y + inner.height, outer.y + outer.height};
    const float us[4] = {0, innerUv.x, innerUv.x + innerUv.width, 1};
    const float vs[4] = {0, innerUv.y, innerUv.y + innerUv.height, 1};
    Mesh mesh;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            mesh.vertices.push_back({xs[col], ys[row]});
            mesh.uv.push_back({us[col], vs[row]});
        }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Vertices are stored row by row, so c and d lie one row above a and b. For row 1,
            // column 1 the corners are 5, 6, 9 and 10, giving triangles 5-6-10 and 5-10-9.
            const int a = row * 4 + col, b = a + 1, c = a + 4, d = a + 5;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, d, a, d, c});
        }
    return mesh;
}

bool Mesh::IsValid() const {
    if (uv.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
    return true;
}

} // namespace qt
