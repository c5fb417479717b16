#include "engine/ui/CanvasRenderer.h"

#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/StillLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/CanvasTarget.h"
#include "engine/ui/Graphic.h"

#include <SDL.h>

namespace qt {

namespace {
/// One list written over every time, so a frame's recording reuses the last one's storage.
DrawList& Scratch() {
    thread_local DrawList list;
    return list;
}
} // namespace

void CanvasRenderer::Draw(World& world, SDL_Renderer* renderer, int width, int height) {
    CanvasList* list = world.FindSystem<CanvasList>();
    if (!list) return;
    for (Canvas* canvas : list->RootCanvases())
        if (!canvas->isDrawnInWorld()) {
            DrawList& draws = Scratch();
            Record(world, *canvas, renderer, width, height, draws);
            world.System<StillLayers>().DrawRecorded(canvas->GetInstanceID(), draws, renderer, width, height);
        }
}

void CanvasRenderer::DrawCanvas(World& world, Canvas& canvas, SDL_Renderer* renderer, int width, int height) {
    DrawList& draws = Scratch();
    Record(world, canvas, renderer, width, height, draws);
    draws.Replay(renderer);
}

void CanvasRenderer::Record(World& world, Canvas& canvas, SDL_Renderer* renderer, int width, int height, DrawList& draws) {
    CanvasList& list = world.System<CanvasList>();
    const Vector2 screen{static_cast<float>(world.input().screenWidth()), static_cast<float>(world.input().screenHeight())};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    draws.clear();
    {
        CanvasTarget target(renderer, width, height, screen, draws);
        const float scale = canvas.ScaleFactorFor(screen);
        for (const CanvasItem& item : list.Collect(canvas)) {
            if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
            target.SetClip(item.clipped, item.clip);
            target.SetSpace(*item.graphic->transform(), scale);
            item.graphic->Draw(target, item.groupAlpha);
        }
    }
}

} // namespace qt
