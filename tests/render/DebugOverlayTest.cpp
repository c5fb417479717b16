// The developer's immediate-mode overlay: drawers owned by behaviours draw boxes and labels over
// everything, on the headless target too.

#include "engine/gui/DebugOverlay.h"
#include "engine/render/FpsOverlay.h"
#include "tests/render/RenderFixture.h"

namespace qt::test {
namespace {

/// What the game's debug box does: a box with a line of text, drawn every pass.
class DebugBox : public Behaviour {
public:
    Rect rect{40, 200, 420, 120};
    void Awake() override {
        World::current()->System<DebugOverlay>().AddDrawer(*this, [this] {
            DebugOverlay::Box(rect, "user 1234567 fps 59.9");
            DebugOverlay::Label({rect.x, rect.y + rect.height + 20}, "two lines\nof label", Color{1, 0.8f, 0, 1});
        });
    }
};

class DebugOverlayTest : public RenderFixture {
protected:
    DebugOverlayTest() { Show("Backdrop", Solid({70, 110, 200, 255}, 750, 1334), {0, 0}); }
    ~DebugOverlayTest() override { FpsOverlay::SetVisible(false); }

    /// Pixels of `area` (top-left origin) that are neither the backdrop nor near it.
    static int Marked(const Image& shot, Rect area) {
        int count = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x)
                count += !Near(shot.GetPixel(x, y), {70, 110, 200, 255}, 8);
        return count;
    }
    static int White(const Image& shot, Rect area) {
        int count = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) count += Near(shot.GetPixel(x, y), kWhite, 30);
        return count;
    }
};

TEST_F(DebugOverlayTest, ADrawerDrawsWhileItsOwnerLives) {
    DebugBox* box = GameObject::Create("DebugBox")->AddComponent<DebugBox>();
    FpsOverlay::SetVisible(true);
    w.Frames(40);
    backend.Draw(w.world());
    ASSERT_TRUE(backend.SaveScreenshot(QT_BINARY_DIR "/debug-overlay.png")); // for people to look at
    Image shot = Image::Load(QT_BINARY_DIR "/debug-overlay.png");
    const Rect inside{box->rect.x + 4, box->rect.y + 40, box->rect.width - 8, box->rect.height - 44};
    EXPECT_EQ(Marked(shot, inside), int(inside.width * inside.height)) << "the box darkens all it covers";
    EXPECT_GT(White(shot, {box->rect.x, box->rect.y, box->rect.width, 40}), 100) << "its text along the top";
    EXPECT_EQ(Marked(shot, {500, 200, 200, 120}), 0) << "nothing beside it";

    box->SetEnabled(false);
    FpsOverlay::SetVisible(false);
    EXPECT_EQ(Marked(Shot(), {0, 0, 750, 600}), 0) << "a disabled owner draws nothing";
    box->SetEnabled(true);
    EXPECT_GT(Marked(Shot(), inside), 0);
    w.world().DestroyImmediate(box->gameObject());
    EXPECT_EQ(Marked(Shot(), {0, 0, 750, 600}), 0) << "the drawer died with its owner";
}

TEST_F(DebugOverlayTest, DrawingOutsideADrawerIsIgnoredWithOneWarning) {
    LogCapture log;
    DebugOverlay::Box({0, 0, 100, 100}, "stray");
    DebugOverlay::Label({0, 0}, "stray");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Marked(Shot(), {0, 0, 200, 200}), 0);
}

} // namespace
} // namespace qt::test
