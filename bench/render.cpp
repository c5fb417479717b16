// Drawing cost of a busy frame on the off-screen software target (750 x 1334):
//   EngineFrame   2 000 sprites as SpriteRenderers, drawn by FrameRenderer (sorting, transforms,
//                 tint, culling) plus the UI pass
//   BareSdlFrame  the same 2 000 sprites drawn by SDL calls alone, positions precomputed
//   EngineFrame/culled  the same sprites moved out of view: the engine's own work alone (sorting,
//                 transforms, culling) with nothing left for SDL to draw
// The difference is what the engine adds over bare SDL2.

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace qt;

namespace {

constexpr int kSprites = 2000, kWidth = 750, kHeight = 1334;

/// One sprite of the frame: which picture, where, turned how far, in which layer and order.
struct Placement {
    std::shared_ptr<Sprite> sprite;
    Vector2 position;
    float angle;
    const char* layer;
    int order;
};

/// The same scattered snake and level sprites for both benchmarks, from a fixed seed.
std::vector<Placement> Layout() {
    const char* names[] = {"Snake/Skin0/than", "Snake/Skin0/dau", "Level/Props/food", "Level/Props/star",
                           "Level/Tiles/wall_stone", "Level/Tiles/ground"};
    std::vector<Placement> out;
    std::uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < kSprites; ++i) {
        const float x = (next() % 6000) / 1000.0f - 3.0f, y = (next() % 11000) / 1000.0f - 5.5f;
        out.push_back({Resources::LoadSprite(names[i % 6]), {x, y}, 90.0f * (next() % 4), i % 3 ? "Snake" : "Level", i % 7});
    }
    return out;
}

/// A software renderer on a reference-sized surface, as the headless backend draws.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        FrameRenderer::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

void EngineFrame(benchmark::State& state, Vector2 offset) {
    World world;
    Target target;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    for (const Placement& p : Layout()) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(p.position + offset);
        go->transform()->SetAngle(p.angle);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = p.sprite;
        r->sortingLayerName = p.layer;
        r->sortingOrder = p.order;
    }
    world.Tick(1.0 / 60);
    for (auto _ : state) {
        FrameRenderer::Draw(world, target.renderer, kWidth, kHeight);
        SDL_RenderFlush(target.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK_CAPTURE(EngineFrame, visible, Vector2{0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, culled, Vector2{100, 0})->Unit(benchmark::kMillisecond);

void BareSdlFrame(benchmark::State& state) {
    Target target;
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect from;
        SDL_FRect to;
        double angle;
    };
    // Same world-to-pixel mapping as the camera: 5.78 units of half height.
    const float scale = kHeight / (2 * 5.78f);
    // Drawn in the engine's order (layer, then order, then creation), sorted once up front.
    std::vector<Placement> layout = Layout();
    std::stable_sort(layout.begin(), layout.end(), [](const Placement& a, const Placement& b) {
        const bool aLevel = a.layer[0] == 'L', bLevel = b.layer[0] == 'L';
        return aLevel != bLevel ? aLevel : a.order < b.order;
    });
    std::vector<Draw> draws;
    for (const Placement& p : layout) {
        const Rect r = p.sprite->rect();
        const float w = r.width / p.sprite->pixelsPerUnit() * scale, h = r.height / p.sprite->pixelsPerUnit() * scale;
        const float cx = kWidth / 2.0f + p.position.x * scale, cy = kHeight / 2.0f - p.position.y * scale;
        draws.push_back({p.sprite->texture()->Get(target.renderer),
                         {int(r.x), int(r.y), int(r.width), int(r.height)},
                         {cx - w / 2, cy - h / 2, w, h},
                         -p.angle});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 43, 138, 62, 255);
        SDL_RenderClear(target.renderer);
        for (const Draw& d : draws) {
            SDL_SetTextureColorMod(d.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(d.texture, 255);
            if (d.angle == 0)
                SDL_RenderCopyF(target.renderer, d.texture, &d.from, &d.to);
            else
                SDL_RenderCopyExF(target.renderer, d.texture, &d.from, &d.to, d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(target.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMillisecond);

} // namespace
