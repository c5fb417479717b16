#pragma once
// The world-pass stand-in of a ScreenSpaceCamera canvas: a renderer on the canvas's object,
// sorted with the sprites by the canvas's sorting layer and order, that draws the canvas there.

#include "engine/render/Renderer.h"

namespace qt {

/// Draws its object's canvas in the world pass. The Canvas adds, sorts and enables it.
class CameraCanvasRenderer : public Renderer {
public:
    /// Draws the canvas over what the world pass has drawn so far.
    void Draw(RenderTarget& target) override;
};

} // namespace qt
