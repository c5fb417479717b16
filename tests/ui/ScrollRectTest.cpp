// Scroll views: dragging moves the content with the finger, the ends hold (clamped) or give and
// spring back (elastic), flicks glide on, normalizedPosition reads and sets the position, and a
// drag that starts on a button is not a click.

#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace qt::test {
namespace {

class ScrollRectTest : public UiFixture {
protected:
    /// A 300 x 300 vertical view in the middle, its content 1000 tall: 700 can be hidden.
    ScrollRectTest() {
        scroll = ScrollRect::Create("Scroll", root());
        scroll->GetComponent<RectTransform>()->SetSizeDelta({300, 300});
        scroll->horizontal = false;
        scroll->content->SetSizeWithCurrentAnchors(1, 1000);
        w.Frames(1);
    }

    /// Presses at `from`, moves to `to` in `steps` frames; the finger stays down.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
    }

    float position() const { return scroll->verticalNormalizedPosition(); }

    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFinger) {
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(position(), 1); // starts at the top
    Drag({0, -100}, {0, 100});
    EXPECT_NEAR(position(), 1 - 200.0f / 700, 1e-4);
    Release({0, 100});
    w.Frames(10);
    EXPECT_NEAR(position(), 1 - 200.0f / 700, 1e-4);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnd) {
    scroll->movementType = MovementType::Clamped;
    Drag({0, 100}, {0, -100}); // pulls down, past the top
    EXPECT_FLOAT_EQ(position(), 1);
}

TEST_F(ScrollRectTest, ElasticContentGivesPastTheEndAndSpringsBack) {
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(0);
    Drag({0, -100}, {0, 100}); // pushes up, past the bottom
    const float pulled = position();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200.0f / 700); // gives less than the finger moved
    Release({0, 100});
    w.Seconds(1);
    EXPECT_NEAR(position(), 0, 1e-3);
}

TEST_F(ScrollRectTest, FlickGlidesOnAndComesToRest) {
    Drag({0, -100}, {0, 50}, 2);
    Release({0, 50});
    const float released = position();
    w.Frames(5);
    EXPECT_LT(position(), released - 0.01f);
    w.Seconds(5);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_GE(position(), -1e-4);
}

TEST_F(ScrollRectTest, NormalizedPositionIsClampedWhenSet) {
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {2, 1}, {0, 0}};
    for (auto [set, read] : cases) {
        scroll->SetVerticalNormalizedPosition(set);
        EXPECT_NEAR(position(), read, 1e-4) << "set " << set;
    }
}

TEST_F(ScrollRectTest, DragStartedOnAButtonIsNotAClick) {
    int clicks = 0;
    MakeButton("Row", scroll->content->transform(), {0, 0}, {200, 100}, clicks)
        ->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    w.Frames(1);
    const Vector2 row{0, 150}; // the row's centre sits on the content's top edge, the view's top
    Tap(row - Vector2{0, 20});
    EXPECT_EQ(clicks, 1);
    Drag(row - Vector2{0, 20}, row + Vector2{0, 80});
    Release(row + Vector2{0, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(position(), 1);
}

} // namespace
} // namespace qt::test
