/*
 * Shows a canvas by replaying a recorded list of draws, and walks its items again only when the
 * recording no longer fits the frame. Both public entries get their list from Recorded and differ
 * in how it reaches the renderer: overlays go through StillLayers, a single canvas is replayed
 * directly. The recording lives in the canvas and may be renewed by Recorded, so the list must be
 * fetched before its generation is read.
 */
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

void CanvasRenderer::Draw(World& world, SDL_Renderer* renderer, int width, int height) {
    CanvasList* list = world.FindSystem<CanvasList>();
    if (!list) return;
    for (Canvas* canvas : list->RootCanvases())
        if (!canvas->isDrawnInWorld()) {
            const DrawList& draws = Recorded(world, *canvas, renderer, width, height);
            world.System<StillLayers>().DrawRecorded(canvas->GetInstanceID(), draws, canvas->recording_.generation(), renderer,
                                                     width, height);
        }
}

void CanvasRenderer::DrawCanvas(World& world, Canvas& canvas, SDL_Renderer* renderer, int width, int height) {
    Recorded(world, canvas, renderer, width, height).Replay(renderer);
}

const DrawList& CanvasRenderer::Recorded(World& world, Canvas& canvas, SDL_Renderer* renderer, int width, int height) {
    const Vector2 screen{static_cast<float>(world.input().screenWidth()), static_cast<float>(world.input().screenHeight())};
    const CanvasRecording::Frame frame{renderer, width, height, screen, canvas.ScaleFactorFor(screen)};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    CanvasRecording& recording = canvas.recording_;
    if (recording.Current(frame)) return recording.list();
    DrawList& draws = recording.Begin();
    CanvasTarget target(renderer, width, height, screen, draws);
    for (const CanvasItem& item : world.System<CanvasList>().Collect(canvas)) {
        // Tracked before the clip test: an item clipped to nothing draws nothing now, but its
        // moving must still make the recording stale.
        recording.Track(*item.graphic->transform());
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        target.SetClip(item.clipped, item.clip);
        target.SetSpace(*item.graphic->transform(), frame.scale);
        item.graphic->Draw(target, item.groupAlpha);
    }
    // After the loop, because the target gathers its textures while the graphics draw.
    recording.Finish(frame, target.textures());
    return recording.list();
}

} // namespace qt
