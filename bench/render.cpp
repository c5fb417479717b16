// Drawing cost of a busy frame on the off-screen software target (750 x 1334):
//   EngineFrame/visible   2 000 sprites as SpriteRenderers and 200 UI elements (images, sliced
//                         images, texts) drawn by FrameRenderer: sorting, transforms, tint, culling,
//                         the canvas pass
//   EngineFrame/spritesOnly  the same without the UI
//   EngineFrame/culled    the sprites moved out of view, no UI: the engine's own work alone (sorting,
//                         transforms, culling) with nothing left for SDL to draw
//   EngineFrame/stillCulled  the sprites out of view and the world ticking with nothing moving: after
//                         the still frames they come from the still layer (an empty copy), so what is
//                         left is the frame's walk over the renderers
//   BareSdlFrame          the same 2 000 sprites drawn by SDL calls alone, positions precomputed
// The difference is what the engine adds over bare SDL2.

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include "bench/SoftwareTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace qt;

namespace {

constexpr int kSprites = 2000, kUiElements = 200, kWidth = 750, kHeight = 1334;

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

using Target = bench::SoftwareTarget;

/// 200 UI elements over the screen: a grid of buttons (sliced), icons and Chinese labels.
void AddUi() {
    Transform* root = Canvas::Create("Canvas")->transform();
    for (int i = 0; i < kUiElements; ++i) {
        RectTransform* rt = RectTransform::Create("Element", root);
        rt->SetSizeDelta({140, 56});
        rt->SetAnchoredPosition({-300.0f + (i % 5) * 150, -640.0f + (i / 5) * 32});
        switch (i % 4) {
        case 0:
        case 1: {
            auto* image = rt->gameObject()->AddComponent<UIImage>();
            image->sprite = Resources::LoadSprite(i % 4 ? "UI/Common/button_green" : "UI/Common/icon_home");
            image->type = i % 4 ? ImageType::Sliced : ImageType::Simple;
            break;
        }
        case 2: rt->gameObject()->AddComponent<UIImage>()->sprite = Resources::LoadSprite("UI/Common/popup_frame"); break;
        default: {
            auto* text = rt->gameObject()->AddComponent<Text>();
            text->text = "关卡 " + std::to_string(i);
            break;
        }
        }
    }
}

void EngineFrame(benchmark::State& state, Vector2 offset, bool withUi, bool ticking) {
    World world;
    Target target;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    for (const Placement& p : Layout()) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(p.position + offset);
        go->transform()->SetAngle(p.angle);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(p.sprite);
        r->SetSortingLayerName(p.layer);
        r->SetSortingOrder(p.order);
    }
    if (withUi) AddUi();
    world.Tick(1.0 / 60);
    FrameRenderer::Draw(world, target.renderer, kWidth, kHeight); // texts render their glyphs once
    for (auto _ : state) {
        if (ticking) world.Tick(1.0 / 60); // a new frame number, or stillness is never counted
        FrameRenderer::Draw(world, target.renderer, kWidth, kHeight);
        SDL_RenderFlush(target.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK_CAPTURE(EngineFrame, visible, Vector2{0, 0}, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, spritesOnly, Vector2{0, 0}, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, culled, Vector2{100, 0}, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, stillCulled, Vector2{100, 0}, false, true)->Unit(benchmark::kMicrosecond);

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
