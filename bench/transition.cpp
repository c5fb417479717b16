// What one frame of a scene transition costs on the CPU path, on the 750 x 1334 software target:
//   FadeOverlay/0   the fade shader over a captured frame, uniform progress, plus the upload
//   FadeOverlay/1   the same with a mask texture sweeping the cover in
//   CaptureFrame    drawing an empty world's frame into a capture texture

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include "bench/SoftwareTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

using namespace qt;

namespace {

constexpr int kWidth = 750, kHeight = 1334;

using Target = bench::SoftwareTarget;

void FadeOverlay(benchmark::State& state) {
    World world;
    Target target;
    ScreenOverlay* overlay = GameObject::Create("Transition")->AddComponent<ScreenOverlay>();
    overlay->material = std::make_shared<Material>(Shader::Find("Transitions/Fade"));
    overlay->material->mainTexture = ScreenCapture::CaptureScreenshotAsTexture();
    overlay->material->color = Color::black();
    if (state.range(0)) {
        Image mask(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) mask.SetPixel(x, y, {std::uint8_t((x + y) / 2), 0, 0, 255});
        overlay->material->SetTexture("_MaskTex", std::make_shared<Texture>("mask", std::move(mask)));
    }
    float progress = 0;
    for (auto _ : state) {
        progress = progress >= 1 ? 0 : progress + 1.0f / 30;
        overlay->material->SetFloat("_Progress", progress);
        overlay->Draw(target.renderer, kWidth, kHeight);
    }
}
BENCHMARK(FadeOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CaptureFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) benchmark::DoNotOptimize(ScreenCapture::CaptureScreenshotAsTexture());
}
BENCHMARK(CaptureFrame)->Unit(benchmark::kMillisecond);

} // namespace
