// Rect layout: anchors (point and stretch), pivot, anchored position, parents resizing, the
// canvas scaling with the screen, and Transform moves showing up as anchored positions.

#include "engine/render/Camera.h"
#include "engine/tween/TweenExt.h"
#include "tests/ui/UiFixture.h"

namespace qt::test {
namespace {

// Checks where UI rectangles land on screen by placing boxes under the fixture's canvas and
// comparing their corners with pixel rectangles worked out by hand. The layout tests hang their
// boxes on one centred parent, then change the parent, the child's position or its scale, and
// measure through the shared corner check. The later tests change the screen size, the match
// setting or the camera, and check the canvas scale and the conversion from world units to canvas
// units. Most checks read the geometry straight after a setter, with no frame in between, so
// layout has to be current on demand.
class RectTransformTest : public UiFixture {
protected:
    /// A 400 x 200 panel in the middle of the canvas: x 175..575, y 567..767 on screen.
    RectTransform* Parent() { return Box("Parent", root(), {0, 0}, {400, 200}); }

    // Compares two opposite corners, 0 as bottom-left and 2 as top-right, which is enough to fix
    // an upright rectangle. The other two corners are not looked at, so a rotated box needs a
    // different check.
    static void ExpectRect(const RectTransform& rt, Rect expected) {
        const auto corners = rt.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, expected.x, 1e-3);
        EXPECT_NEAR(corners[0].y, expected.y, 1e-3);
        EXPECT_NEAR(corners[2].x, expected.x + expected.width, 1e-3);
        EXPECT_NEAR(corners[2].y, expected.y + expected.height, 1e-3);
    }
};

struct LayoutCase {
    const char* name;
    // Between point anchors sizeDelta is the size itself; between stretched anchors it is added to
    // the anchored span, so -20 on a 400-wide parent gives 380.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // on screen
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // In "top band" the anchors lie on the parent's top edge, y 767. The pivot is the band's own
    // top, moved down 10 to 757, and a height of 50 puts the bottom at 707.
    const LayoutCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {335, 662, 100, 50}},
        {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 30}, {180, 572, 20, 30}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40}, {535, 727, 40, 40}},
        {"stretch fills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {175, 567, 400, 200}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {185, 587, 380, 160}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 50}, {175, 707, 400, 50}},
    };
    RectTransform* parent = Parent();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::Create(c.name, parent->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(*rt, c.expected);
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
        // The rect's width is in local units; it can be compared with screen pixels only because
        // the scale is 1 here.
        EXPECT_NEAR(rt->rect().width, c.expected.width, 1e-3);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform* parent = Parent();
    RectTransform* stretched = Box("Stretched", parent->transform(), {0, 0}, {-20, -20}, {0, 0}, {1, 1});
    RectTransform* corner = Box("Corner", parent->transform(), {-10, -10}, {20, 20}, {1, 1}, {1, 1});

    parent->SetSizeDelta({600, 100}); // now x 75..675, y 617..717
    ExpectRect(*stretched, {85, 627, 580, 80});
    // The box is centred 10 units in from the parent's new top-right corner (675, 717), at (665,
    // 707), so its 20 x 20 rectangle starts at (655, 697).
    ExpectRect(*corner, {655, 697, 20, 20});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));

    parent->SetAnchoredPosition({0, 100});
    w.Frames(1);
    ExpectRect(*stretched, {85, 727, 580, 80});
}

TEST_F(RectTransformTest, MovingOrScalingTheTransformMovesTheRectangle) {
    RectTransform* rt = Box("Box", Parent()->transform(), {0, 0}, {100, 100});
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + Vector2{30, -5}); // as a tween would
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30, -5));
    rt->transform()->SetLocalScale(2);
    // Scaling works about the pivot, here the centre: it stays at (405, 662) while the half-size
    // grows from 50 to 100.
    ExpectRect(*rt, {375 + 30 - 100, 667 - 5 - 100, 200, 200});
    // x 495 lies inside only because of the scale: the right edge is at 505, and would be at 455
    // without it.
    EXPECT_TRUE(rt->ContainsScreenPoint({375 + 30 + 90, 667}));
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
    struct ScreenCase {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width ratio and 1 the height ratio. At 0.5 the two blend as a geometric
    // mean: ratios 1 and 2 give the square root of 2, not 1.5.
    const ScreenCase cases[] = {
        {{750, 1334}, 0, 1}, {{1500, 2668}, 0, 2}, {{375, 1334}, 0, 0.5f}, {{375, 1334}, 1, 1}, {{750, 2668}, 0.5f, 1.41421f},
    };
    for (const ScreenCase& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        w.world().input().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    }

    // On a 1500 x 2668 screen a 100-unit box in the middle covers 200 screen pixels.
    canvas->matchWidthOrHeight = 0;
    w.world().input().SetScreenSize(1500, 2668);
    RectTransform* rt = Box("Box", root(), {0, 0}, {100, 100});
    // No frame runs after the size change, so the canvas is fitted by hand before its corners are
    // measured.
    canvas->FitScreen({1500, 2668});
    ExpectRect(*rt, {650, 1234, 200, 200});
    EXPECT_NEAR(canvas->rectTransform()->rect().height, 1334, 1e-3);
}

TEST_F(RectTransformTest, WorldUnitsOfACameraCanvasFollowTheCamerasView) {
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>(); // half-height 5.78
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(camera);
    struct ViewCase {
        Vector2 screen;
        float orthographicSize, unitsPerWorldUnit;
    };
    // The expected value is the canvas height in its own units over the view height, twice
    // orthographicSize. On the 375-wide screen the scale is 0.5, so the canvas is 2668 units high
    // and the ratio doubles.
    const ViewCase cases[] = {
        {{750, 1334}, 5.78f, 1334 / 11.56f}, // about 115 on the reference screen
        {{1500, 2668}, 5.78f, 1334 / 11.56f}, // the canvas scales with the screen: the same in canvas units
        {{750, 1334}, 2.89f, 2 * 1334 / 11.56f},
        {{375, 1334}, 5.78f, 2 * 1334 / 11.56f}, // a narrow screen: the canvas shrinks to its width
    };
    for (const ViewCase& c : cases) {
        w.world().input().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        camera->orthographicSize = c.orthographicSize;
        EXPECT_NEAR(canvas->canvasUnitsPerWorldUnit(), c.unitsPerWorldUnit, 1e-2) << c.screen.x << " " << c.orthographicSize;
    }
    camera->orthographicSize = 5.78f;
    // The loop ends on the narrow screen, where 7 world units would come to about 1615 canvas
    // units instead of 807.8.
    w.world().input().SetScreenSize(kWidth, kHeight);
    canvas->FitScreen({kWidth, kHeight});
    EXPECT_NEAR(canvas->WorldToCanvasUnits(Vector2{7, 0}).x, 807.8f, 0.1f);
}

TEST_F(RectTransformTest, ASevenUnitSlideLeavesTheScreen) {
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(camera);
    // A tutorial text nearly as wide as the screen, slid 7 units right as the tutorials do.
    RectTransform* text = Box("Text", root(), {0, 100}, {700, 200});
    Transform* t = text->transform();
    TweenExt::DOLocalMove(t, t->localPosition() + Vector2{canvas->WorldToCanvasUnits(7), 0}, 0.5f)->SetEase(Ease::InBack);
    // Runs just past the 0.5 second tween, so the corners are read at its end position.
    w.Seconds(0.55);
    // The left edge is the one that decides: it starts at 375 - 350 = 25 and moves about 808 to
    // the right, to about 833, past the screen width of 750.
    for (Vector2 corner : text->GetWorldCorners()) EXPECT_GT(corner.x, kWidth) << "a corner is still on screen";
}

} // namespace
} // namespace qt::test
