// The developer's frame-rate display: F3 switches it, it measures frames, it draws over the world.

#include "engine/render/FpsOverlay.h"
#include "tests/render/RenderFixture.h"

namespace qt::test {
namespace {

class FpsOverlayTest : public RenderFixture {
protected:
    ~FpsOverlayTest() override { FpsOverlay::SetVisible(false); }

    /// Green pixels of the readout in the top-left corner of a shot.
    static int ReadoutPixels(const Image& shot) {
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 400; ++x) count += shot.GetPixel(x, y) == Pixel{120, 255, 140, 255};
        return count;
    }
};

TEST_F(FpsOverlayTest, F3SwitchesTheReadoutOverTheWorld) {
    FpsOverlay::SetVisible(false);
    Show("Backdrop", Solid(kWhite, 750, 1334), {0, 0}); // the readout must show over sprites
    w.Frames(1);
    EXPECT_EQ(ReadoutPixels(Shot()), 0);

    w.world().input().PressKey(KeyCode::F3);
    w.world().input().ReleaseKey(KeyCode::F3);
    w.Frames(40);
    EXPECT_TRUE(FpsOverlay::visible());
    EXPECT_NEAR(w.world().System<FpsOverlay>().framesPerSecond(), 60, 0.5);
    EXPECT_GT(ReadoutPixels(Shot()), 100);

    w.world().input().PressKey(KeyCode::F3);
    w.Frames(1);
    EXPECT_FALSE(FpsOverlay::visible());
    EXPECT_EQ(ReadoutPixels(Shot()), 0);
}

} // namespace
} // namespace qt::test
