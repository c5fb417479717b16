// The demonstration scene drawn headless to PNG, checked by its pixels: what a player would see.

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/render/DemoScene.h"
#include "tests/render/RenderFixture.h"

#include <filesystem>

namespace qt::test {
namespace {

class DemoSceneTest : public ::testing::Test {
protected:
    /// Draws and reads back the frame; also keeps it in the build tree for people to look at.
    Image Shot(const std::string& name) {
        backend.Draw(w.world());
        const std::string path = QT_BINARY_DIR "/" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Image::Load(path);
    }
    Pixel At(const Image& image, Vector2 world) const {
        const Vector2 screen = scene.camera->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
    }

    TestWorld w;
    LogCapture log;
    HeadlessBackend backend{60};
    DemoScene scene = DemoScene::Build();
};

TEST_F(DemoSceneTest, EverythingIsDrawnWhereTheCameraSays) {
    w.Seconds(0.5); // let the sparkles fly
    Image shot = Shot("render-demo");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front(); // every sprite was found
    ASSERT_EQ(shot.width(), 750);
    ASSERT_EQ(shot.height(), 1334);

    const Pixel apple = At(shot, scene.food->transform()->position() + Vector2{0.06f, -0.02f});
    EXPECT_TRUE(apple.r > 180 && apple.g < 110 && apple.b < 110) << int(apple.r) << "," << int(apple.g) << "," << int(apple.b);
    const Pixel star = At(shot, scene.star->transform()->position() + Vector2{0, -0.06f});
    EXPECT_TRUE(star.r > 220 && star.g > 170 && star.b < 150) << int(star.r) << "," << int(star.g) << "," << int(star.b);
    const Pixel eye = At(shot, scene.head->transform()->TransformPoint({-0.09f, 0.045f}));
    EXPECT_GT(eye.r + eye.g + eye.b, 600); // the white of an eye
    EXPECT_EQ(shot.GetPixel(3, 3), (Pixel{0x14, 0x1a, 0x33, 255})); // the iris covers the corners
    EXPECT_GT(scene.sparkles->particleCount(), 0);

    // Moving the camera moves the picture: the apple follows it on screen.
    scene.camera->transform()->SetPosition({0.9f, 0});
    scene.iris->SetEnabled(false);
    Image moved = Shot("render-demo-moved");
    EXPECT_EQ(At(moved, scene.food->transform()->position() + Vector2{0.06f, -0.02f}), apple);
}

} // namespace
} // namespace qt::test
