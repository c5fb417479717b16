#pragma once
// A software renderer on a reference-sized surface (750 x 1334), as the headless backend draws.

#include "engine/render/FrameRenderer.h"

#include <SDL.h>

namespace qt::bench {

struct SoftwareTarget {
    static constexpr int kWidth = 750, kHeight = 1334;
    SoftwareTarget() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareTarget() {
        FrameRenderer::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

} // namespace qt::bench
