#pragma once
// A test world with one 750 x 1334 canvas, helpers to build UI elements, to drive the pointer
// frame by frame, and to draw the canvas pass onto a software surface.

#include "engine/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace qt::test {

class UiFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 750, kHeight = 1334;

    UiFixture() { canvas = Canvas::Create("Canvas"); }

    Transform* root() const { return canvas->transform(); }

    /// An element with a point anchor at the parent's centre (or the given anchors), pivot centre.
    static RectTransform* Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                              Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    /// A holder filling the canvas, for one case of a table; Discard removes it and its children.
    RectTransform* Holder() { return Box("Case", root(), {0, 0}, {0, 0}, {0, 0}, {1, 1}); }
    void Discard(RectTransform* holder) { w.world().DestroyImmediate(holder->gameObject()); }

    /// An image of one colour in a box.
    static UIImage* Panel(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color color) {
        auto* image = Box(name, parent, position, size)->gameObject()->AddComponent<UIImage>();
        image->SetColor(color);
        return image;
    }

    /// A white button counting its clicks in `clicks`.
    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size, int& clicks) {
        UIImage* image = Panel(name, parent, position, size, Color::white());
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // The pointer (finger 0), one frame per step. Positions are canvas pixels from the screen centre.
    static Vector2 Screen(Vector2 fromCentre) { return Vector2{kWidth / 2.0f, kHeight / 2.0f} + fromCentre; }
    void Press(Vector2 p) {
        w.world().input().PressTouch(0, Screen(p));
        w.Frames(1);
    }
    void Move(Vector2 p) {
        w.world().input().MoveTouch(0, Screen(p));
        w.Frames(1);
    }
    void Release(Vector2 p) {
        w.world().input().ReleaseTouch(0, Screen(p));
        w.Frames(1);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    /// Draws the canvas pass over black and returns the pixels (rows from the top).
    Image Draw() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        DrawOn(renderer);
        FrameRenderer::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        return Image::Adopt(surface);
    }
    /// The same onto a renderer kept from frame to frame, as a window's is.
    void DrawOn(SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        CanvasRenderer::Draw(w.world(), renderer, kWidth, kHeight);
        SDL_RenderPresent(renderer);
    }
    /// The pixel at a point measured from the screen centre, y up.
    static Pixel At(const Image& image, Vector2 fromCentre) {
        const Vector2 p = Screen(fromCentre);
        return image.GetPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    }

    TestWorld w;
    Canvas* canvas = nullptr;
};

} // namespace qt::test
