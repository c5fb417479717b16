#pragma once
// The world pass drawn with still layers: each run of renderers in draw order that has not
// changed for a while is drawn once into cached textures, one per screen of the world it covers,
// and shown from there until a member changes, leaves, or a new one joins. Everything else is
// drawn as before, in its place.
//
// The run at the bottom is drawn over the camera's background and copied opaque, so its pixels
// are those of drawing it piece by piece. A run over moving things needs premultiplied blending;
// where the renderer has none (the software renderer) such a run is drawn piece by piece.

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/render/CoverageGrid.h"
#include "engine/render/DrawList.h"

#include <map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qt {

class RenderList;
class Renderer;
class RenderTarget;

/// The still-layer caches of one world, per SDL renderer it is drawn with.
class StillLayers final : public WorldSystem {
public:
    static constexpr SystemOrder order = SystemOrder::StillLayers;
    /// Frames a renderer must stay the same before it is drawn from a cache.
    static constexpr int StillFrames = 30;
    /// The same for what has stayed the same since its scene's first frame (a level's scenery):
    /// its first half second is not drawn piece by piece while nothing of it moves.
    static constexpr int SceneryFrames = 2;
    /// Frames a cache must last before it is copied into a plain texture (see Chunk::shown).
    static constexpr int SettleFrames = 60;
    /// Pixels read back a frame into that copy.
    static constexpr long CopiedPixelsPerFrame = 1L << 17;

    explicit StillLayers(World&);
    ~StillLayers() override;

    /// Draws the list's renderers in order through `view`, the target cleared to `background` already.
    void Draw(RenderTarget& view, RenderList& list, Color background);

    /// Shows `list`, the draws of a screen pass known by `key` (a canvas), onto a width x height
    /// target: replayed, or from a cache once it has been the same long enough (as a renderer). The
    /// list is copied when it changed; `generation` says which recording it is, so that one shown again
    /// is not compared.
    void DrawRecorded(int key, const DrawList& list, unsigned long long generation, SDL_Renderer* renderer, int width,
                      int height);

    /// Caching on or off for every world (on by default); off draws every renderer itself.
    static void SetEnabled(bool enabled);
    static bool enabled();
    /// Layers redrawn into their caches since the process started.
    static long long redraws();
    /// Drops every cache made for `renderer`; before that renderer is destroyed.
    static void ReleaseRenderer(SDL_Renderer* renderer);

private:
    struct Layer;
    /// Where a run lies in the draw list: the renderers from `first` of the list at `version`.
    struct Place {
        unsigned long long version = 0;
        std::size_t first = 0, count = 0;
        bool operator==(const Place&) const = default;
    };
    /// Draws the run [first, last), found at `place`, from `layer`'s cache, refreshing what is stale.
    void DrawLayer(Layer& layer, RenderTarget& view, Place place, const Renderer* const* first,
                   const Renderer* const* last, bool bottom, Color background);
    void Release(SDL_Renderer* renderer);
    /// Whether what has been the same for `unchangedFrames` frames, `framesIntoScene` frames after its
    /// scene was first drawn, is drawn from a cache.
    static bool IsStill(int unchangedFrames, long long framesIntoScene);
    /// Counts the frames drawn since the scene was loaded, from its first one.
    void CountSceneFrame();

    World& world_;
    int sceneListener_ = 0;
    /// The frame the scene was first drawn at (-1 until it is), and how many frames have been since.
    long long sceneFrame_ = -1, framesIntoScene_ = 0;

    struct Chunk {
        /// Drawn into when the cache is made.
        SDL_Texture* texture = nullptr;
        /// A plain copy of `texture`, shown instead of it once the cache has lasted SettleFrames
        /// on a GL renderer: under Mesa's llvmpipe a texture once drawn into costs the main thread
        /// more to show, every frame, than a plain one. The copy is read back, a stall of a few
        /// ms, so a cache that changes again soon is never copied.
        SDL_Texture* shown = nullptr;
        bool valid = false, settled = false;
        int framesShown = 0;
        /// How far the copy into `shown` has come: the span, and the rows of it done.
        std::size_t copiedSpan = 0;
        int copiedRows = 0;
        /// Where the texture lies on the picture it caches: round the parts drawn on.
        CoverageGrid::Span box{0, 0, 0, 0};
        /// The parts drawn on, from the box's corner; only they are shown.
        std::vector<CoverageGrid::Span> spans;
        /// Destroys both textures.
        void Free();
        /// Takes `covered`, the parts of the picture to be drawn on, and makes the texture fit
        /// round them, shown with the SDL blend mode `blend`; false when it cannot be made.
        /// Nothing covered, no texture.
        bool Fit(SDL_Renderer* renderer, std::vector<CoverageGrid::Span> covered, int blend);
        /// Makes the texture the target, cleared to `clear`, for drawing the width x height picture
        /// in its own pixels; returns the target before.
        SDL_Texture* BeginDrawing(SDL_Renderer* renderer, int width, int height, Color clear);
        /// After `texture` has been drawn again.
        void Redrawn();
        /// Counts a frame shown; true when `texture` is due to be copied into `shown`, or its copy
        /// is under way.
        bool CopyDue(bool software);
        /// Copies the next CopiedPixelsPerFrame of `texture` into `shown`; once done, or failed,
        /// not again until redrawn.
        void Settle(SDL_Renderer* renderer);
    };
    struct Layer {
        SDL_Renderer* renderer = nullptr;
        std::vector<int> members;
        /// Where the members were last frame: the same place in the same list, the same members.
        Place place;
        Color background;
        bool bottom = false;
        float scale = 0;
        int viewWidth = 0, viewHeight = 0;
        /// The camera the chunks are placed for: chunk (0, 0) is its view.
        Vector2 origin, lastCenter;
        int chunkWidth = 0, chunkHeight = 0;
        std::map<std::pair<int, int>, Chunk> chunks;
    };
    std::map<SDL_Renderer*, std::vector<Layer>> layers_;
    /// The renderers tracked this frame, kept for its room.
    std::vector<Renderer*> tracking_;
    /// The still runs of the draw list at runsVersion_, in order, found with caching runsCaching_.
    std::vector<Place> runs_;
    unsigned long long runsVersion_ = ~0ull;
    bool runsCaching_ = true;
    /// A recorded pass and its cache.
    struct Recorded {
        DrawList list;
        unsigned long long generation = 0;
        int unchangedFrames = 0;
        Chunk chunk;
        int width = 0, height = 0;
        bool cacheFailed = false;
    };
    std::map<std::pair<SDL_Renderer*, int>, Recorded> recorded_;
    /// The texture to show for `chunk`, with one step of one plain copy made a frame.
    SDL_Texture* TextureToShow(Chunk& chunk, SDL_Renderer* renderer, bool software);
    /// True the first time a frame, marking `lastFrame`: caches are drawn and copied one a frame,
    /// the others waiting (drawn piece by piece meanwhile), so that they do not all fall on one frame.
    static bool OncePerFrame(long long& lastFrame);
    long long copiedFrame_ = -1, drawnFrame_ = -1;
};

} // namespace qt
