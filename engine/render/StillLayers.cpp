#include "engine/render/StillLayers.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace qt {

namespace {
bool cachingOn = true;
long long redrawCount = 0;

std::unordered_set<StillLayers*>& Live() {
    static std::unordered_set<StillLayers*> live;
    return live;
}

/// A run shorter than this costs no more drawn piece by piece.
constexpr std::ptrdiff_t MinRun = 2;

/// Sprites added into a premultiplied cache: colour weighted by alpha, alpha accumulated.
SDL_BlendMode Accumulate() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
/// A premultiplied cache laid over what is below it.
SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return info.name && std::strcmp(info.name, "software") == 0;
}

/// The format the target is drawn in, so that blending into a cache rounds as blending into the target.
Uint32 CacheFormat(SDL_Renderer* renderer) {
    if (!IsSoftware(renderer)) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // Off-screen targets are RGBA images.
    return window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
}

/// How a world cache is filtered onto the window: smoothed when the window scales the picture; drawn one
/// to one, nearest gives the same pixels, and llvmpipe draws it at a fraction of the main-thread cost.
SDL_ScaleMode WorldScaleMode(SDL_Renderer* renderer) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return sx == 1 && sy == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

/// Where a cache's covered spans land on a target of `width` x `height` pixels.
struct Placement {
    int left, top, width, height;
    /// Whether `s` lands on the target: wide levels and scrolling leave whole rows of a cache off it.
    bool Shows(const CoverageGrid::Span& s) const {
        return left + s.x < width && left + s.x + s.w > 0 && top + s.y < height && top + s.y + s.h > 0;
    }
};

/// Copies the covered spans of a w x h cache that land on the target, filtered by `scaleMode`.
void ShowSpans(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<CoverageGrid::Span>& all, Placement at, int w,
               int h, bool software, SDL_ScaleMode scaleMode) {
    // Kept from frame to frame; a span off the target is no draw call and binds no texture.
    static std::vector<CoverageGrid::Span> spans;
    spans.clear();
    for (const CoverageGrid::Span& s : all)
        if (at.Shows(s)) spans.push_back(s);
    if (spans.empty()) return;
    const int left = at.left, top = at.top;
    // Setting it re-binds the texture in GL, each time.
    if (SDL_ScaleMode current = scaleMode; SDL_GetTextureScaleMode(texture, &current) == 0 && current != scaleMode)
        SDL_SetTextureScaleMode(texture, scaleMode);
    if (software) {
        // Its geometry is not pixel-exact; copies are, and cost nothing to batch there.
        for (const CoverageGrid::Span& s : spans) {
            const SDL_Rect from{s.x, s.y, s.w, s.h}, to{left + s.x, top + s.y, s.w, s.h};
            SDL_RenderCopy(renderer, texture, &from, &to);
        }
        DrawCalls::Add(static_cast<int>(spans.size()));
        return;
    }
    // One batch for all of them, in lists kept from frame to frame.
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    vertices.clear();
    indices.clear();
    const SDL_Color white{255, 255, 255, 255};
    for (const CoverageGrid::Span& s : spans) {
        const int base = static_cast<int>(vertices.size());
        const float u0 = static_cast<float>(s.x) / w, v0 = static_cast<float>(s.y) / h;
        const float u1 = static_cast<float>(s.x + s.w) / w, v1 = static_cast<float>(s.y + s.h) / h;
        const float x0 = static_cast<float>(left + s.x), y0 = static_cast<float>(top + s.y), x1 = x0 + s.w, y1 = y0 + s.h;
        vertices.push_back({{x0, y0}, white, {u0, v0}});
        vertices.push_back({{x1, y0}, white, {u1, v0}});
        vertices.push_back({{x1, y1}, white, {u1, v1}});
        vertices.push_back({{x0, y1}, white, {u0, v1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    DrawCalls::Add();
}

/// The smallest rectangle round `spans`, which are some.
CoverageGrid::Span BoxOf(const std::vector<CoverageGrid::Span>& spans) {
    int x0 = spans[0].x, y0 = spans[0].y, x1 = x0 + spans[0].w, y1 = y0 + spans[0].h;
    for (const CoverageGrid::Span& s : spans)
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x + s.w), y1 = std::max(y1, s.y + s.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsWhole(float pixels) { return std::fabs(pixels - std::round(pixels)) < 1e-3f; }
} // namespace

void StillLayers::Chunk::Free() {
    if (texture) SDL_DestroyTexture(texture);
    if (shown) SDL_DestroyTexture(shown);
    texture = shown = nullptr;
}

void StillLayers::Chunk::Redrawn() {
    settled = false;
    framesShown = 0;
    copiedSpan = 0;
    copiedRows = 0;
}

bool StillLayers::Chunk::Fit(SDL_Renderer* renderer, std::vector<CoverageGrid::Span> covered, int blend) {
    spans = std::move(covered);
    if (spans.empty()) {
        Free();
        return true;
    }
    const CoverageGrid::Span fitted = BoxOf(spans);
    for (CoverageGrid::Span& s : spans) s.x -= fitted.x, s.y -= fitted.y;
    if (texture && (fitted.w != box.w || fitted.h != box.h)) Free();
    box = fitted;
    if (!texture) texture = SDL_CreateTexture(renderer, CacheFormat(renderer), SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (texture && SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend)) == 0) return true;
    Free();
    return false;
}

SDL_Texture* StillLayers::Chunk::BeginDrawing(SDL_Renderer* renderer, int width, int height, Color clear) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, RenderTarget::ToByte(clear.r), RenderTarget::ToByte(clear.g),
                           RenderTarget::ToByte(clear.b), RenderTarget::ToByte(clear.a));
    SDL_RenderClear(renderer);
    // The whole picture's viewport, moved so that the box's corner lands on the texture's.
    const SDL_Rect picture{-box.x, -box.y, width, height};
    SDL_RenderSetViewport(renderer, &picture);
    return previous;
}

bool StillLayers::Chunk::CopyDue(bool software) {
    if (software || settled || framesShown > SettleFrames) return false;
    if (framesShown < SettleFrames) ++framesShown;
    return framesShown == SettleFrames;
}

bool StillLayers::OncePerFrame(long long& lastFrame) {
    if (lastFrame == Time::frameCount()) return false;
    lastFrame = Time::frameCount();
    return true;
}

SDL_Texture* StillLayers::TextureToShow(Chunk& chunk, SDL_Renderer* renderer, bool software) {
    // Each copy reads its cache back: one a frame, the others wait.
    if (chunk.CopyDue(software) && OncePerFrame(copiedFrame_)) chunk.Settle(renderer);
    return chunk.settled ? chunk.shown : chunk.texture;
}

void StillLayers::Chunk::Settle(SDL_Renderer* renderer) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_GetTextureBlendMode(texture, &blend);
    if (!shown) shown = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    if (shown && SDL_SetTextureBlendMode(shown, blend) != 0) {
        SDL_DestroyTexture(shown);
        shown = nullptr;
    }
    bool copied = shown != nullptr;
    if (shown) {
        static std::vector<Uint32> pixels; // kept: a fresh screenful of pages costs as much as the copy
        SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture);
        // Only the covered parts, the only ones shown: a canvas's few bars cost a fraction of a screen.
        // A screenful read back at once held its frame up some 20 ms; a few rows of it a frame do not.
        for (long budget = CopiedPixelsPerFrame; copied && copiedSpan < spans.size() && budget > 0;) {
            const CoverageGrid::Span& s = spans[copiedSpan];
            const int rows = static_cast<int>(std::clamp<long>(budget / s.w, 1, s.h - copiedRows));
            const SDL_Rect part{s.x, s.y + copiedRows, s.w, rows};
            pixels.resize(static_cast<std::size_t>(s.w) * rows);
            copied = SDL_RenderReadPixels(renderer, &part, format, pixels.data(), s.w * 4) == 0 &&
                     SDL_UpdateTexture(shown, &part, pixels.data(), s.w * 4) == 0;
            budget -= static_cast<long>(s.w) * rows;
            if ((copiedRows += rows) == s.h) ++copiedSpan, copiedRows = 0;
        }
        SDL_SetRenderTarget(renderer, previousTarget);
    }
    if (copied && copiedSpan < spans.size()) return; // the rest on the next frames
    ++framesShown; // done, or failed: not tried again
    settled = copied;
    // Not retried: the drawn texture shows the same picture, only at a higher cost per frame.
    if (!settled) Debug::LogWarning(std::string("A still layer stays shown from its drawn texture: ") + SDL_GetError());
}

StillLayers::StillLayers(World& world) : world_(world) {
    Live().insert(this);
    sceneListener_ = world.AddSceneLoadedListener([this](const Scene&) { sceneFrame_ = -1; });
}

StillLayers::~StillLayers() {
    world_.RemoveSceneLoadedListener(sceneListener_);
    Live().erase(this);
    while (!layers_.empty()) Release(layers_.begin()->first);
    while (!recorded_.empty()) Release(recorded_.begin()->first.first);
}

void StillLayers::SetEnabled(bool enabled) { cachingOn = enabled; }
bool StillLayers::enabled() { return cachingOn; }
long long StillLayers::redraws() { return redrawCount; }

void StillLayers::ReleaseRenderer(SDL_Renderer* renderer) {
    for (StillLayers* layers : Live()) layers->Release(renderer);
}

void StillLayers::Release(SDL_Renderer* renderer) {
    for (auto r = recorded_.begin(); r != recorded_.end();) {
        if (r->first.first != renderer) {
            ++r;
            continue;
        }
        r->second.chunk.Free();
        r = recorded_.erase(r);
    }
    auto it = layers_.find(renderer);
    if (it == layers_.end()) return;
    for (Layer& layer : it->second)
        for (auto& [at, chunk] : layer.chunks) chunk.Free();
    layers_.erase(it);
}

bool StillLayers::IsStill(int unchangedFrames, long long framesIntoScene) {
    return unchangedFrames >= StillFrames || (unchangedFrames >= SceneryFrames && unchangedFrames == framesIntoScene);
}

void StillLayers::CountSceneFrame() {
    // Made on the first draw, the system counts from there when no scene was loaded since.
    if (sceneFrame_ < 0) sceneFrame_ = Time::frameCount();
    framesIntoScene_ = Time::frameCount() - sceneFrame_;
}

void StillLayers::Draw(RenderTarget& view, RenderList& list, Color background) {
    const std::vector<Renderer*>& sorted = list.Sorted();
    const long long frame = Time::frameCount();
    CountSceneFrame();
    // Only what changed or is still counting up: the rest kept their keys.
    list.TakeWatched(tracking_);
    bool stillnessChanged = false;
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = 0; i < tracking_.size(); ++i) {
        if (i + 2 * Ahead < tracking_.size()) tracking_[i + 2 * Ahead]->PrefetchTracking();
        if (i + Ahead < tracking_.size()) tracking_[i + Ahead]->PrefetchTransform();
        const bool wasStill = IsStill(tracking_[i]->unchangedFrames(), framesIntoScene_ - 1); // as last frame
        tracking_[i]->TrackStillness(frame, StillFrames);
        stillnessChanged |= IsStill(tracking_[i]->unchangedFrames(), framesIntoScene_) != wasStill;
    }
    // The runs move only when a renderer turned still or stopped being, or the list changed:
    // finding them reads every renderer.
    const unsigned long long version = list.sortedVersion();
    if (stillnessChanged || version != runsVersion_ || cachingOn != runsCaching_) {
        runsVersion_ = version;
        runsCaching_ = cachingOn;
        runs_.clear();
        for (std::size_t i = 0, j = 0; cachingOn && i < sorted.size(); i = std::max(i + 1, j)) {
            for (j = i; j < sorted.size() && IsStill(sorted[j]->unchangedFrames(), framesIntoScene_);) ++j;
            if (static_cast<std::ptrdiff_t>(j - i) >= MinRun) runs_.push_back({version, i, j - i});
        }
    }
    std::vector<Layer>& layers = layers_[view.renderer()];
    const Renderer* const* all = sorted.data();
    std::size_t used = 0, i = 0;
    for (const Place& run : runs_) {
        for (; i < run.first; ++i) sorted[i]->Draw(view);
        if (used == layers.size()) layers.push_back({});
        DrawLayer(layers[used++], view, run, all + run.first, all + run.first + run.count, run.first == 0, background);
        i = run.first + run.count;
    }
    for (; i < sorted.size(); ++i) sorted[i]->Draw(view);
    // Layers no run uses any more.
    for (std::size_t k = used; k < layers.size(); ++k)
        for (auto& [at, chunk] : layers[k].chunks) chunk.Free();
    layers.resize(used);
}

void StillLayers::DrawLayer(Layer& layer, RenderTarget& view, Place place, const Renderer* const* first,
                            const Renderer* const* last, bool bottom, Color background) {
    SDL_Renderer* renderer = view.renderer();
    auto drawEach = [&] {
        for (const Renderer* const* r = first; r != last; ++r) const_cast<Renderer*>(*r)->Draw(view);
    };
    const Vector2 center = view.center();
    const bool cameraMoved = layer.renderer == renderer && (center.x != layer.lastCenter.x || center.y != layer.lastCenter.y);
    layer.lastCenter = center;

    // Read the members only when the list or the run's place in it changed.
    const bool placed = layer.renderer == renderer && layer.place == place;
    std::vector<int> members;
    if (!placed) {
        members.reserve(last - first);
        for (const Renderer* const* r = first; r != last; ++r) members.push_back((*r)->GetInstanceID());
    }
    const bool same = layer.renderer == renderer && (placed || layer.members == members) && layer.bottom == bottom &&
                      (!bottom || layer.background == background) && layer.scale == view.pixelsPerUnit() &&
                      layer.viewWidth == view.width() && layer.viewHeight == view.height();
    if (!same) {
        // The chunks keep their textures for the new run, drawn anew: under llvmpipe a fresh
        // screenful of texture costs a few ms to make, each time a rock breaks.
        std::map<std::pair<int, int>, Chunk> chunks;
        if (layer.renderer == renderer) chunks.swap(layer.chunks);
        for (auto& [at, chunk] : layer.chunks) chunk.Free(); // another renderer's
        for (auto& [at, chunk] : chunks) chunk.valid = false;
        if (placed) members = std::move(layer.members);
        layer = Layer{};
        layer.chunks = std::move(chunks);
        layer.renderer = renderer;
        layer.members = std::move(members);
        layer.background = background;
        layer.bottom = bottom;
        layer.scale = view.pixelsPerUnit();
        layer.viewWidth = view.width();
        layer.viewHeight = view.height();
        layer.origin = layer.lastCenter = center;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        layer.chunkWidth = info.max_texture_width > 0 ? std::min(view.width(), info.max_texture_width) : view.width();
        layer.chunkHeight = info.max_texture_height > 0 ? std::min(view.height(), info.max_texture_height) : view.height();
    }
    layer.place = place;

    // Where the view's top left lies from chunk (0, 0)'s, in target pixels.
    float dx = (center.x - layer.origin.x) * layer.scale, dy = (layer.origin.y - center.y) * layer.scale;
    if (!IsWhole(dx) || !IsWhole(dy)) {
        // Off the chunks' pixel grid: shown rounded while the camera moves, redrawn on its grid once it rests.
        if (!cameraMoved) {
            for (auto& [at, chunk] : layer.chunks) chunk.valid = false;
            layer.origin = center;
            dx = dy = 0;
        }
    }
    const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    const int cw = layer.chunkWidth, ch = layer.chunkHeight;
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // Visits the chunks in view while `visit` says to go on; false when it stopped.
    auto eachShown = [&](auto&& visit) {
        for (int cy = floorDiv(oy, ch); cy * ch < oy + view.height(); ++cy)
            for (int cx = floorDiv(ox, cw); cx * cw < ox + view.width(); ++cx)
                if (!visit(cx, cy)) return false;
        return true;
    };
    const bool stale = !eachShown([&](int cx, int cy) {
        const auto it = layer.chunks.find({cx, cy});
        return it != layer.chunks.end() && it->second.valid;
    });
    if (stale && !OncePerFrame(drawnFrame_)) {
        drawEach();
        return;
    }
    const bool software = IsSoftware(renderer);
    auto showChunk = [&](int cx, int cy) {
        Chunk& chunk = layer.chunks[{cx, cy}];
        if (!chunk.valid) {
            // Chunk (0, 0) is the camera's own view at origin, to the same float.
            const Vector2 at{layer.origin.x + (cx * cw + (cw - view.width()) * 0.5f) / layer.scale,
                             layer.origin.y - (cy * ch + (ch - view.height()) * 0.5f) / layer.scale};
            RenderTarget part = RenderTarget::AtScale(renderer, cw, ch, cx == 0 && cy == 0 && cw == view.width() &&
                                                                          ch == view.height() ? layer.origin : at,
                                                      layer.scale);
            // What the run covers first, so that the texture is made round just that.
            CoverageGrid coverage(cw, ch);
            part.SetCoverage(&coverage);
            part.SetMeasuring(true);
            for (const Renderer* const* r = first; r != last; ++r) const_cast<Renderer*>(*r)->Draw(part);
            part.SetCoverage(nullptr);
            part.SetMeasuring(false);
            if (!chunk.Fit(renderer, coverage.Spans(), bottom ? SDL_BLENDMODE_NONE : Premultiplied())) {
                layer.chunks.erase({cx, cy}); // no premultiplied blending here
                return false;
            }
            if (chunk.texture) {
                SDL_Texture* previousTarget =
                    chunk.BeginDrawing(renderer, cw, ch, bottom ? Color{background.r, background.g, background.b, 1} : Color{0, 0, 0, 0});
                if (!bottom) part.SetBlendMode(Accumulate());
                for (const Renderer* const* r = first; r != last; ++r) const_cast<Renderer*>(*r)->Draw(part);
                SDL_SetRenderTarget(renderer, previousTarget);
                chunk.Redrawn();
                ++redrawCount;
            }
            chunk.valid = true;
        }
        // The drawn parts; elsewhere the chunk holds nothing (or the background, already there).
        if (chunk.texture)
            ShowSpans(renderer, TextureToShow(chunk, renderer, software), chunk.spans,
                      {cx * cw - ox + chunk.box.x, cy * ch - oy + chunk.box.y, view.width(), view.height()}, chunk.box.w,
                      chunk.box.h, software, WorldScaleMode(renderer));
        return true;
    };
    if (!eachShown(showChunk)) drawEach();
}

} // namespace qt

namespace qt {

void StillLayers::DrawRecorded(int key, const DrawList& list, unsigned long long generation, SDL_Renderer* renderer,
                               int width, int height) {
    CountSceneFrame();
    Recorded& pass = recorded_[{renderer, key}];
    if (generation == pass.generation || list == pass.list) {
        ++pass.unchangedFrames;
    } else {
        pass.list = list;
        pass.unchangedFrames = 0;
        pass.chunk.valid = false;
    }
    pass.generation = generation;
    // A pass over everything needs premultiplied blending: the software renderer replays it.
    if (!cachingOn || !IsStill(pass.unchangedFrames, framesIntoScene_) || pass.cacheFailed || IsSoftware(renderer)) {
        pass.list.Replay(renderer);
        return;
    }
    if (pass.width != width || pass.height != height) {
        pass.width = width, pass.height = height;
        pass.chunk.valid = false;
    }
    if (!pass.chunk.valid && !OncePerFrame(drawnFrame_)) {
        pass.list.Replay(renderer);
        return;
    }
    if (!pass.chunk.valid) {
        // The cache holds only the box round what the pass draws on: a canvas of a few buttons
        // costs a few buttons of texture, not a screen.
        CoverageGrid coverage(width, height);
        pass.list.Cover(coverage);
        if (!pass.chunk.Fit(renderer, coverage.Spans(), Premultiplied())) {
            pass.chunk = {};
            pass.cacheFailed = true;
            pass.list.Replay(renderer);
            return;
        }
        if (pass.chunk.texture) {
            SDL_Texture* previousTarget = pass.chunk.BeginDrawing(renderer, width, height, Color{0, 0, 0, 0});
            pass.list.Replay(renderer, Accumulate());
            SDL_SetRenderTarget(renderer, previousTarget);
            pass.chunk.Redrawn();
            ++redrawCount;
        }
        pass.chunk.valid = true;
    }
    if (pass.chunk.texture)
        ShowSpans(renderer, TextureToShow(pass.chunk, renderer, false), pass.chunk.spans,
                  {pass.chunk.box.x, pass.chunk.box.y, width, height}, pass.chunk.box.w, pass.chunk.box.h, false,
                  SDL_ScaleModeNearest);
}

} // namespace qt
