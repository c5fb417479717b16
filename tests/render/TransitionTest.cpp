// What scene transitions are made of: the frame captured at its end, a full-screen overlay that
// outlives scene loads, and the fade shader blending the captured frame, the cover colour, the
// new scene and a mask by progress. Checked by the pixels a player would see.

#include "engine/SceneManager.h"
#include "engine/render/FpsOverlay.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/render/RenderFixture.h"

namespace qt::test {
namespace {

/// Moves its object in LateUpdate: only a capture at the end of the frame sees where it ends up.
class LateMover : public Behaviour {
public:
    void LateUpdate() override { transform()->SetPosition({-1.5f, 0}); }
};

class TransitionTest : public RenderFixture {
protected:
    TransitionTest() {
        // The old scene: a red square left of the centre on green.
        camera->backgroundColor = Color{0, 0.4f, 0, 1};
        old = Show("Old", Solid(kRed, 100, 100), {-1.5f, 0});
    }

    /// A fade overlay over the current frame.
    ScreenOverlay* Fade(std::shared_ptr<Texture> texture, float progress) {
        ScreenOverlay* overlay = GameObject::Create("Transition")->AddComponent<ScreenOverlay>();
        overlay->material = std::make_shared<Material>(Shader::Find("Transitions/Fade"));
        overlay->material->mainTexture = std::move(texture);
        overlay->material->color = Color::black();
        overlay->material->SetFloat("_Progress", progress);
        return overlay;
    }

    /// Replaces the old scene with the new one: a blue square right of the centre on grey.
    void NewScene() {
        w.world().DestroyImmediate(old->gameObject());
        camera->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
        Show("New", Solid(kBlue, 100, 100), {1.5f, 0});
    }

    static std::shared_ptr<Texture> Transparent() { return std::make_shared<Texture>("clear", Image(1, 1)); }

    /// Keeps a shot in the build tree for people to look at.
    Image Keep(const std::string& name) {
        backend.Draw(w.world());
        const std::string path = QT_BINARY_DIR "/" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Image::Load(path);
    }

    static constexpr Pixel kGreen{0, 102, 0, 255}, kGrey{128, 128, 128, 255};
    SpriteRenderer* old = nullptr;
};

TEST_F(TransitionTest, CaptureAtTheEndOfTheFrameHoldsWhatWasDrawn) {
    old->transform()->SetPosition({-3, 3});
    old->gameObject()->AddComponent<LateMover>();
    FpsOverlay::SetVisible(true); // the developer overlay is not part of the picture
    std::shared_ptr<Texture> captured;
    struct Host : Behaviour {};
    auto routine = [&]() -> Coroutine {
        co_await WaitForEndOfFrame();
        captured = ScreenCapture::CaptureScreenshotAsTexture();
    };
    GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(routine());
    w.Frames(1);
    FpsOverlay::SetVisible(false);
    ASSERT_TRUE(captured);
    ASSERT_EQ(captured->width(), 750);
    ASSERT_EQ(captured->height(), 1334);
    const Image& frame = captured->image();
    EXPECT_EQ(At(frame, {-1.5f, 0}), kRed) << "the frame after LateUpdate";
    EXPECT_EQ(At(frame, {-3, 3}), kGreen);
    EXPECT_EQ(At(frame, {1.5f, 0}), kGreen);
    EXPECT_EQ(frame.GetPixel(20, 20), kGreen) << "no frame-rate readout in the capture";
}

TEST_F(TransitionTest, FadeBlendsTheCapturedFrameTheCoverAndTheNewSceneByProgress) {
    std::shared_ptr<Texture> captured = ScreenCapture::CaptureScreenshotAsTexture();
    NewScene();
    struct Case {
        const char* what;
        bool overCapture;
        float progress;
        Pixel left, right; // at the old square and at the new one
    };
    const std::vector<Case> cases = {
        {"old frame shown over the new scene", true, 0, kRed, kGreen},
        {"half covered", true, 0.5f, {128, 0, 0, 255}, {0, 51, 0, 255}},
        {"covered", true, 1, kBlack, kBlack},
        {"new scene half uncovered", false, 0.5f, {64, 64, 64, 255}, {0, 0, 128, 255}},
        {"new scene", false, 0, kGrey, kBlue},
    };
    for (const Case& c : cases) {
        ScreenOverlay* overlay = Fade(c.overCapture ? captured : Transparent(), c.progress);
        const Image shot = Shot();
        EXPECT_TRUE(Near(At(shot, {-1.5f, 0}), c.left)) << c.what;
        EXPECT_TRUE(Near(At(shot, {1.5f, 0}), c.right)) << c.what;
        w.world().DestroyImmediate(overlay->gameObject());
    }
}

TEST_F(TransitionTest, AMaskSweepsTheCoverAcrossTheScreen) {
    std::shared_ptr<Texture> captured = ScreenCapture::CaptureScreenshotAsTexture();
    NewScene();
    // A mask light on the left, dark on the right: the cover comes in from the right. Half-way
    // it has passed the pixels whose mask value is below 0.45 (with the soft edge of 0.1).
    Image gradient(256, 1);
    for (int x = 0; x < 256; ++x) gradient.SetPixel(x, 0, {std::uint8_t(255 - x), 0, 0, 255});
    ScreenOverlay* overlay = Fade(captured, 0.5f);
    overlay->material->SetTexture("_MaskTex", std::make_shared<Texture>("mask", std::move(gradient)));
    const Image half = Keep("transition-halfway");
    EXPECT_TRUE(Near(half.GetPixel(40, 667), kGreen)) << "the old frame, not yet reached";
    EXPECT_TRUE(Near(At(half, {-1.5f, 0}), kRed)) << "the old square";
    EXPECT_TRUE(Near(half.GetPixel(700, 667), kBlack)) << "swept";

    overlay->material->mainTexture = Transparent(); // the second half, over the new scene
    const Image second = Keep("transition-halfway-new-scene");
    EXPECT_TRUE(Near(second.GetPixel(40, 667), kGrey)) << "the new scene, already uncovered";
    EXPECT_TRUE(Near(At(second, {1.5f, 0}), kBlack)) << "the new square, still covered";
    EXPECT_TRUE(Near(second.GetPixel(700, 667), kBlack));
}

TEST_F(TransitionTest, AnOverlayKeptAcrossLoadsGoesOnDrawing) {
    w.world().AddScene("First", nullptr);
    w.world().AddScene("Next", [](const Scene&) { Show("Backdrop", Solid(kWhite, 750, 1334), {0, 0}); });
    w.world().LoadSceneImmediate(0);
    ScreenOverlay* kept = Fade(Transparent(), 1);
    DontDestroyOnLoad(kept->gameObject());
    ScreenOverlay* red = Fade(Transparent(), 1);
    red->material->color = Color{1, 0, 0, 1};
    red->sortingOrder = 1; // drawn over the kept one while its scene lasts
    const Ref<ScreenOverlay> dropped(red);
    EXPECT_TRUE(Near(Shot().GetPixel(375, 667), kRed));

    SceneManager::LoadScene("Next");
    w.Frames(1);
    EXPECT_FALSE(dropped);
    ASSERT_TRUE(Ref<ScreenOverlay>(kept));
    EXPECT_TRUE(Near(Shot().GetPixel(375, 667), kBlack)) << "still covering the new scene";
    kept->material->SetFloat("_Progress", 0);
    EXPECT_TRUE(Near(Shot().GetPixel(375, 667), kWhite));
}

} // namespace
} // namespace qt::test
