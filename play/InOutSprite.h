#pragma once
// The iris that opens a level: a dark nine-slice sprite over the view whose centre cell, the
// opening, can be moved and grown. The mesh is 16 vertices on a 4 x 4 lattice (vertex 4r + c at
// column c, row r from the bottom), two triangles per cell, rebuilt whenever a value changes.

#include "play/MeshBehaviour.h"

#include <array>

namespace qt {

/// Where the object's origin lies on the outer rectangle.
enum class Pivot { Center = 0, TopLeft = 1, Top = 2, TopRight = 3, Left = 4, Right = 5, BottomLeft = 6, Bottom = 7, BottomRight = 8 };

class InOutSprite : public MeshBehaviour {
public:
    Vector2 outerSize() const { return _outerSize; }
    void SetOuterSize(Vector2 size);
    Vector2 innerSize() const { return _innerSize; }
    void SetInnerSize(Vector2 size);
    /// The opening's centre relative to the outer rectangle's centre.
    Vector2 innerPosition() const { return _innerPosition; }
    void SetInnerPosition(Vector2 position);
    Pivot pivot() const { return _pivot; }
    void SetPivot(Pivot pivot);
    /// The mean of the opening's width and height; setting it makes both the given value.
    float InnerSize() const;
    void SetInnerSize(float size);

    const std::array<Vector2, 16>& vertices() const { return _vertices; }
    const std::array<int, 54>& triangles() const { return _triangles; }
    const std::array<Vector2, 16>& uvs() const { return _uvs; }

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    void Rebuild();

    Vector2 _outerSize{10, 10};
    Vector2 _innerSize{5, 5};
    Vector2 _innerPosition{0, 0};
    Pivot _pivot = Pivot::Center;
    std::array<Vector2, 16> _vertices{};
    std::array<int, 54> _triangles{};
    std::array<Vector2, 16> _uvs{};
};

} // namespace qt
