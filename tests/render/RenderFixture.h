#pragma once
// A world with a main camera drawn headless, and helpers to read the drawn pixels back.

#include "engine/GameObject.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace qt::test {

/// A test world with a black-backed main camera at the origin and a 750 x 1334 headless target.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
    }

    /// Draws the world as the headless backend does and reads the PNG back.
    Image Shot() {
        backend.Draw(w.world());
        const std::string path = (w.dataDir() / ("shot" + std::to_string(shots++) + ".png")).string();
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Image::Load(path);
    }

    /// The pixel of `image` at a world point, through the main camera.
    Pixel At(const Image& image, Vector2 world) const {
        const Vector2 screen = camera->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
    }

    /// A sprite of one colour, width x height pixels.
    static std::shared_ptr<Sprite> Solid(Pixel color, int width = 30, int height = 30, Vector2 pivot = {0.5f, 0.5f}) {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.SetPixel(x, y, color);
        return Sprite::Create(std::make_shared<Texture>("solid", std::move(image)),
                              Rect{0, 0, float(width), float(height)}, pivot);
    }

    /// An object showing `sprite` at `position`.
    static SpriteRenderer* Show(const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    /// The number of pixels where two pictures differ (0 for the same picture, -1 for another size).
    static int Differences(const Image& a, const Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return -1;
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) differ += a.GetPixel(x, y) != b.GetPixel(x, y);
        return differ;
    }

    static bool Near(Pixel a, Pixel b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    static constexpr Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

    TestWorld w;
    HeadlessBackend backend{60};
    Camera* camera = nullptr;
    int shots = 0;
};

} // namespace qt::test
