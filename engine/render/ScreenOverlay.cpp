/*
 * Runs a material's shader into a picture of the target's size and copies it over the whole
 * target; the render list holds the overlay from enable to disable.
 */
#include "engine/render/ScreenOverlay.h"

#include "engine/World.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <SDL.h>

namespace qt {

void ScreenOverlay::Draw(SDL_Renderer* renderer, int width, int height) {
    if (!material || !material->shader || width <= 0 || height <= 0) return;
    // The picture is reused until the size changes, so the shader starts on pixels that still hold
    // the last output.
    if (!picture_ || picture_->width() != width || picture_->height() != height)
        picture_ = std::make_shared<Texture>("screen overlay", Image(width, height));
    material->shader->Render(*material, picture_->pixels());
    picture_->Apply();
    if (SDL_Texture* texture = picture_->Get(renderer)) {
        // Modulation stays set on a texture between draws; full white and full alpha leave the
        // shader's pixels unchanged.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        DrawCalls::Add();
    }
}

void ScreenOverlay::OnEnable() {
    if (World* world = World::current()) world->System<RenderList>().Add(*this);
}

void ScreenOverlay::OnDisable() {
    if (World* world = World::current())
        if (RenderList* list = world->FindSystem<RenderList>()) list->Remove(*this);
}

} // namespace qt
