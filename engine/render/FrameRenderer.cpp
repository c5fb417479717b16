/*
 * Draws a frame in a fixed order, each pass over the last: clear, world, installed overlay pass,
 * screen overlays, and in Draw the debug overlay. The world pass needs a camera; the later ones
 * run without it. The installed pass is one pointer shared by all worlds, so it is told which
 * world to draw.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/gui/DebugOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/StillLayers.h"
#include "engine/render/Texture.h"

#include <SDL.h>

namespace qt {

namespace {
FrameRenderer::OverlayPass overlayPass = nullptr;
}

void FrameRenderer::SetOverlayPass(OverlayPass pass) { overlayPass = pass; }

void FrameRenderer::ReleaseRenderer(SDL_Renderer* renderer) {
    StillLayers::ReleaseRenderer(renderer);
    Texture::ReleaseRenderer(renderer);
}

void FrameRenderer::Draw(World& world, SDL_Renderer* renderer, int width, int height) {
    DrawScene(world, renderer, width, height);
    world.System<DebugOverlay>().Draw(renderer, width, height);
}

void FrameRenderer::DrawScene(World& world, SDL_Renderer* renderer, int width, int height) {
    // The draw blend mode is renderer state that an earlier user may have changed, so each frame
    // sets it afresh.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    RenderList& list = world.System<RenderList>();
    Camera* camera = list.MainCamera();
    const Color background = camera ? camera->backgroundColor : Color::black();
    // The background's own alpha is ignored; the frame is cleared opaque.
    SDL_SetRenderDrawColor(renderer, RenderTarget::ToByte(background.r), RenderTarget::ToByte(background.g),
                           RenderTarget::ToByte(background.b), 255);
    SDL_RenderClear(renderer);

    if (camera) {
        RenderTarget target(renderer, width, height, camera->transform()->position(), camera->orthographicSize);
        world.System<StillLayers>().Draw(target, list, background);
    }
    if (overlayPass) overlayPass(world, renderer, width, height);
    for (ScreenOverlay* overlay : list.SortedOverlays()) overlay->Draw(renderer, width, height);
}

} // namespace qt
