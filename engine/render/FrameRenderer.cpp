#include "engine/render/FrameRenderer.h"

#include <SDL.h>

namespace qt {

void FrameRenderer::Draw(World&, SDL_Renderer* renderer, int, int) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

} // namespace qt
