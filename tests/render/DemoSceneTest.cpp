// The demonstration scene drawn headless to PNG, checked by its pixels: what a player would see.

#include "engine/Prefabs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/Text.h"
#include "tests/render/DemoScene.h"
#include "tests/render/RenderFixture.h"

#include <filesystem>

namespace qt::test {
namespace {

class DemoSceneTest : public ::testing::Test {
protected:
    ~DemoSceneTest() override { Prefabs::Clear(); }

    /// Draws and reads back the frame; also keeps it in the build tree for people to look at.
    Image Shot(const std::string& name) {
        backend.Draw(w.world());
        const std::string path = QT_BINARY_DIR "/" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Image::Load(path);
    }
    Pixel At(const Image& image, Vector2 world) const { return AtScreen(image, scene.camera->WorldToScreenPoint(world)); }
    static Pixel AtScreen(const Image& image, Vector2 screen) {
        return image.GetPixel(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
    }
    /// The screen rectangle (pixels, origin bottom left) of a UI element.
    static Rect ScreenRect(const Component& ui) {
        const auto corners = ui.GetComponent<RectTransform>()->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    /// How many pixels of `area` are near `color`.
    static int Count(const Image& image, Rect area, Pixel color) {
        int n = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                const Pixel p = AtScreen(image, {float(x), float(y)});
                n += std::abs(p.r - color.r) + std::abs(p.g - color.g) + std::abs(p.b - color.b) < 40;
            }
        return n;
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

    // The Chinese title is drawn: white glyphs in a brown outline over the dark iris.
    const Rect title = ScreenRect(*scene.title);
    EXPECT_GT(Count(shot, title, {255, 255, 255, 255}), 300);
    EXPECT_GT(Count(shot, title, {0x8a, 0x43, 0x00, 255}), 200);
    // The button shows its green face round its label.
    const Pixel face = AtScreen(shot, ScreenRect(*scene.button).center() + Vector2{-80, 0});
    EXPECT_TRUE(face.g > 150 && face.g > face.r + 40 && face.g > face.b + 40) << int(face.r) << "," << int(face.g) << "," << int(face.b);
    // The list is scrolled: row 1 is half out at the top, rows 2 and 3 show their brown text.
    ASSERT_FALSE(scene.list->activeCellViews().empty());
    EXPECT_EQ(scene.list->activeCellViews().front()->dataIndex(), 1);
    ScrollerCellView* row = scene.list->GetCellViewAtDataIndex(2);
    ASSERT_NE(row, nullptr);
    EXPECT_GT(Count(shot, ScreenRect(*row), {0x7a, 0x3b, 0x00, 255}), 100);
    const Rect list = ScreenRect(*scene.list);
    EXPECT_EQ(Count(shot, {list.x + 30, list.y + list.height + 2, 200, 6}, {0x7a, 0x3b, 0x00, 255}), 0); // clipped above

    // Moving the camera moves the picture: the apple follows it on screen.
    scene.camera->transform()->SetPosition({0.9f, 0});
    scene.iris->SetEnabled(false);
    Image moved = Shot("render-demo-moved");
    EXPECT_EQ(At(moved, scene.food->transform()->position() + Vector2{0.06f, -0.02f}), apple);
}

} // namespace
} // namespace qt::test
