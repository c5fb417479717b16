#pragma once
// Pictures of level objects that the art sheets do not hold, drawn by code, and the iris sprite
// prepared for its mesh.

#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

class LevelArt {
public:
    /// A white chevron pointing down, 0.32 units across: the end point's mouth marker (tinted).
    static std::shared_ptr<Sprite> Chevron();
    /// A faceted gem, 0.4 units across.
    static std::shared_ptr<Sprite> Diamond();
    /// The sheet's iris drawing as a texture of its own with nine-slice borders of a quarter of
    /// its size, so that texture and sprite coordinates agree for the iris's uv arithmetic.
    static std::shared_ptr<Sprite> Iris();
};

} // namespace qt
