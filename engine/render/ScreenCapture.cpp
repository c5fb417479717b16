/*
 * Draws the scene again into an off-screen software target and hands back a copy as a texture. The
 * target and its SDL renderer are kept between captures and built anew when the screen size
 * changes; Release gives up the renderer then and on destruction.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/Debug.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>

namespace qt {

ScreenCapture::~ScreenCapture() { Release(); }

void ScreenCapture::Release() {
    if (!renderer_) return;
    FrameRenderer::ReleaseRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
    World* world = World::current();
    return world ? world->System<ScreenCapture>().Capture() : nullptr;
}

std::shared_ptr<Texture> ScreenCapture::Capture() {
    const int width = world_.input().screenWidth(), height = world_.input().screenHeight();
    if (target_.width() != width || target_.height() != height) {
        // The renderer draws into target_'s surface, so it has to go before that image is
        // replaced.
        Release();
        target_ = Image(width, height);
        if (target_.surface()) renderer_ = SDL_CreateSoftwareRenderer(target_.surface());
        if (!renderer_) Debug::LogError(std::string("Cannot capture the screen: ") + SDL_GetError());
    }
    Image frame(width, height);
    if (renderer_) {
        FrameRenderer::DrawScene(world_, renderer_, width, height);
        SDL_RenderPresent(renderer_);
        // A copy, as the next capture draws over target_.
        frame.Blit(target_, 0, 0);
    }
    return std::make_shared<Texture>("screen capture", std::move(frame));
}

} // namespace qt
