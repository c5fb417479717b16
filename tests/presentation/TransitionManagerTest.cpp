// The shader transition service: a fade through black captures the old scene at the end of the
// frame, covers it while the next scene loads asynchronously, then reveals the new scene and
// calls back once; its progress ticks by frame time. With QT_SCREENSHOT_DIR set, the frame half
// way through the cover is written there as transition-halfway.png.

#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "presentation/FadeTransition.h"
#include "presentation/TransitionManager.h"
#include "tests/render/RenderFixture.h"

#include <cstdlib>

namespace qt::test {
namespace {

class TransitionManagerTest : public RenderFixture {
protected:
    TransitionManagerTest() {
        w.world().DestroyImmediate(camera->gameObject()); // each scene brings its own
        // The old scene: a red square on green; the new one: a blue square on grey.
        w.world().AddScene("Old", [this](const Scene&) {
            camera = MakeCamera(Color{0, 0.4f, 0, 1});
            Show("Old", Solid(kRed, 100, 100), {-1.5f, 0});
        });
        w.world().AddScene("New", [this](const Scene&) {
            camera = MakeCamera(Color{0.5f, 0.5f, 0.5f, 1});
            Show("New", Solid(kBlue, 100, 100), {1.5f, 0});
        });
        w.world().LoadSceneImmediate(0);
        w.Frames(1);
    }
    static Camera* MakeCamera(Color background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        auto* c = go->AddComponent<Camera>();
        c->backgroundColor = background;
        return c;
    }
    float Progress() { return TransitionManager::Instance()->Material()->GetFloat("_Progress"); }
};

TEST_F(TransitionManagerTest, AFadeCoversTheOldSceneLoadsTheNewOneAndRevealsIt) {
    TransitionManager* transitions = TransitionManager::Instance();
    int called = 0;
    transitions->FadeTransitionScene("New", [&] { ++called; });
    EXPECT_FALSE(transitions->TransitionFinished());
    w.Seconds(0.25);
    const char* dir = std::getenv("QT_SCREENSHOT_DIR");
    backend.Draw(w.world());
    const std::string path = dir ? std::string(dir) + "/transition-halfway.png" : (w.dataDir() / "half.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(path));
    const Image half = Image::Load(path);
    EXPECT_NEAR(Progress(), 0.5f, 0.05f);
    EXPECT_TRUE(Near(At(half, {-1.5f, 0}), {128, 0, 0, 255}, 12)) << "the old square half covered";

    // Once covered, the new scene (loaded behind the cover) shows through as the colour gives way.
    const auto uncovering = [&] {
        const auto& picture = transitions->Material()->mainTexture;
        return picture && picture->width() == 1;
    };
    for (int frame = 0; frame < 60 && !uncovering(); ++frame) w.Frames(1);
    ASSERT_TRUE(uncovering());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "New");
    EXPECT_GT(Progress(), 0.9f);
    EXPECT_TRUE(Near(Shot().GetPixel(375, 667), kBlack, 30)) << "still covered";
    EXPECT_EQ(called, 0);
    w.Seconds(0.6);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(transitions->TransitionFinished());
    EXPECT_EQ(Progress(), 0);
    const Image revealed = Shot();
    EXPECT_TRUE(Near(At(revealed, {1.5f, 0}), kBlue));
    EXPECT_TRUE(Near(At(revealed, {-1.5f, 0}), {128, 128, 128, 255}));
}

TEST_F(TransitionManagerTest, ABuildIndexIsATargetToo) {
    TransitionManager::Instance()->FadeTransitionScene(1);
    w.Seconds(1.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "New");
    EXPECT_TRUE(TransitionManager::Instance()->TransitionFinished());
}

TEST_F(TransitionManagerTest, ProgressShorterThanAFrameWritesTheEndValueAtOnce) {
    TransitionManager* transitions = TransitionManager::Instance();
    struct Host : Behaviour {};
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(transitions->TickMaterialProgress(0.001f, false));
    EXPECT_EQ(Progress(), 1);
    host->StartCoroutine(transitions->TickMaterialProgress(0.001f, true));
    EXPECT_EQ(Progress(), 0);
    // A longer one starts a frame in and moves by frame time.
    host->StartCoroutine(transitions->TickMaterialProgress(1, false));
    EXPECT_NEAR(Progress(), 1.0f / 60, 1e-4f);
    w.Frames(29);
    EXPECT_NEAR(Progress(), 0.5f, 1e-3f);
}

TEST_F(TransitionManagerTest, SceneShadersComeBeforeTheBuiltInOnes) {
    TransitionManager* transitions = TransitionManager::Instance();
    auto own = std::make_shared<const Shader>("Transitions/Fade", [](const Material&, Image&) {});
    transitions->shaders.push_back(own);
    EXPECT_EQ(transitions->GetShader("Transitions/Fade"), own);
    EXPECT_NE(transitions->GetShader("Transitions/Texture With Alpha"), nullptr);
    EXPECT_EQ(transitions->GetShader("No Such Shader"), nullptr);
}

} // namespace
} // namespace qt::test
