/*
 * Draws the canvas found on its own object into the world pass's target.
 */
#include "engine/ui/CameraCanvasRenderer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace qt {

void CameraCanvasRenderer::Draw(RenderTarget& target) {
    Canvas* canvas = GetComponent<Canvas>();
    World* world = World::current();
    // Asked again at draw time, since the canvas may have changed after its last LateUpdate.
    if (canvas && world && canvas->isActiveAndEnabled() && canvas->isDrawnInWorld())
        CanvasRenderer::DrawCanvas(*world, *canvas, target.renderer(), target.width(), target.height());
}

} // namespace qt
