// The promotion carousel's strip under the pointer: a short drag springs back, a long one turns
// the page, and with a single promotion a tap opens it and dragging does nothing.

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Debug.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/Drag.h"
#include "tests/platform/BridgeFixture.h"

#include <cmath>

namespace qt::test {
namespace {

constexpr float Interval = 5.6f;

class CarouselTest : public BridgeFixture {
protected:
    /// A strip of one picture per promotion, a page apart, as the promotion panel lays it out.
    Drag* Strip() {
        GameObject* content = GameObject::Create("Content");
        auto* drag = content->AddComponent<Drag>();
        for (std::size_t i = 0; i < InPromotion::getInPromotions().size(); ++i) {
            RectTransform* picture = RectTransform::Create("Picture" + std::to_string(i), content->transform());
            picture->transform()->SetLocalPosition({Interval * static_cast<float>(i), 0});
            drag->imageList.emplace_back(picture->gameObject()->AddComponent<UIImage>());
            drag->slotPositions.push_back(picture->transform()->position());
        }
        w.Frames(1);
        return drag;
    }
    /// The pointer goes down, the strip is dragged `distance` along x, and the pointer is lifted.
    static void DragBy(Drag& drag, float distance) {
        PointerEventData pointer;
        drag.OnPointerDown(pointer);
        drag.transform()->SetPosition(drag.transform()->position() + Vector2{distance, 0});
        drag.OnPointerUp(pointer);
    }
};

TEST_F(CarouselTest, AShortDragSpringsBackAndALongOneTurnsThePage) {
    struct Case {
        float distance;
        float seconds;
        float endX;
        int index;
        const char* line;
    };
    const Case cases[] = {{2.0f, 0.5f, 0, 1, "右移"},
                          {4.0f, 0.3f, Interval, 0, "右移"},
                          {-4.0f, 0.3f, -Interval, 2, "左移"},
                          {-3.0f, 0.5f, 0, 1, "左移"}};
    Initialize();
    ASSERT_EQ(InPromotion::getInPromotions().size(), 3u) << "the kit's three house promotions";
    Drag* drag = Strip();
    EXPECT_FLOAT_EQ(drag->dragInterval, Interval);
    EXPECT_FLOAT_EQ(drag->judgePageLength, 3.2f) << "FullPortrait";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        drag->transform()->SetPosition({0, 0});
        GameState::index = 1;
        LogCapture log;
        DragBy(*drag, c.distance);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(drag->allowPoint) << "taps wait while the strip moves";
        w.Seconds(c.seconds - 0.1);
        EXPECT_GT(std::abs(drag->transform()->position().x - c.endX), 0.01f) << "still moving";
        w.Seconds(0.12);
        EXPECT_NEAR(drag->transform()->position().x, c.endX, 1e-4);
        EXPECT_TRUE(drag->allowPoint);
        EXPECT_EQ(GameState::index, c.index);
    }
}

TEST_F(CarouselTest, WithOnePromotionATapOpensItAndDraggingDoesNothing) {
    Initialize();
    InPromotion::ApplyList("one_icon.png,one_banner.png");
    Drag* drag = Strip();
    GameState::index = 0;
    LogCapture log;
    PointerEventData pointer;
    drag->OnPointerDown(pointer);
    EXPECT_TRUE(log.Contains("点击"));
    drag->OnDrag(pointer);
    EXPECT_EQ(drag->transform()->position().x, 0) << "the strip stays";
    drag->transform()->SetPosition({4, 0});
    drag->OnPointerUp(pointer);
    EXPECT_TRUE(drag->allowPoint);
    EXPECT_FALSE(log.Contains("右移"));
    drag->RightEvent();
    EXPECT_EQ(GameState::index, 0);
}

TEST_F(CarouselTest, TheArrowKeysTurnAPageInOneSecond) {
    Initialize();
    Drag* drag = Strip();
    GameState::index = 0;
    drag->LeftEvent();
    drag->LeftEvent(); // ignored while the first turn runs
    w.Seconds(1.05);
    EXPECT_NEAR(drag->transform()->position().x, -Interval, 1e-4);
    EXPECT_EQ(GameState::index, 1);
}

} // namespace
} // namespace qt::test
