// The level camera: the head's dead zone, the bounds it follows within, and dragging the paused
// view of a level several screens wide.

#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "play/CameraController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

constexpr float Frame = 1.0f / 60;

/// A camera with the controller, the run state and a stand-in for the snake's head.
struct CameraScene {
    explicit CameraScene(int numMap, float cameraX = 0) {
        common = GameObject::Create("Common")->AddComponent<Common>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition({cameraX, 0.25f});
        controller = cameraObject->AddComponent<CameraController>();
        controller->numMap = numMap;
        head = GameObject::Create("SnakeHead");
        head->transform()->SetPosition({cameraX, 3});
        w.Frames(1);
    }
    float X() const { return controller->transform()->position().x; }
    /// One frame with the head at x.
    void HeadAt(float x) {
        head->transform()->SetPosition({x, 3});
        w.Frames(1);
    }
    /// A finger already down moves by dx screen pixels; the frame that sees it.
    void Drag(float dx, Vector2 from = {375, 600}) {
        w.world().input().PressTouch(0, from);
        w.Frames(1);
        const float before = X();
        w.world().input().MoveTouch(0, from + Vector2{dx, 0});
        w.Frames(1);
        moved = X() - before;
        w.world().input().ReleaseTouch(0, from + Vector2{dx, 0});
        w.Frames(1);
    }

    test::TestWorld w;
    Common* common = nullptr;
    CameraController* controller = nullptr;
    GameObject* head = nullptr;
    float moved = 0;
};

TEST(CameraControllerTest, TheHeadMovesTheCameraOnlyOutsideItsDeadZone) {
    struct Case {
        float headOffset;
        float target; // where the camera heads for; the camera's own x when it holds still
    };
    // The camera starts at x 0.5, inside its bounds [-0.5, 1.5].
    const Case cases[] = {
        {1.4f, 0.5f}, {-1.4f, 0.5f}, // inside the dead zone
        {1.6f, 0.6f}, {-1.6f, 0.4f}, // just outside: towards the head, 1.5 short of it
        {9, 1.5f},    {-9, -0.5f},   // far away: no further than the bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headOffset);
        CameraScene s(1, 0.5f);
        s.HeadAt(0.5f + c.headOffset);
        EXPECT_NEAR(s.X(), 0.5f + (c.target - 0.5f) * Frame * CameraController::FollowRate, 1e-5f);
        EXPECT_FLOAT_EQ(s.controller->transform()->position().y, 0.25f) << "the camera never moves up or down";
    }
}

TEST(CameraControllerTest, FollowingSettlesOnTheBoundsAndNeverLeavesThem) {
    CameraScene s(2);
    for (int i = 0; i < 300; ++i) s.HeadAt(30);
    EXPECT_NEAR(s.X(), s.controller->rightBound, 1e-3f);
    EXPECT_LE(s.X(), s.controller->rightBound);
    for (int i = 0; i < 300; ++i) s.HeadAt(-30);
    EXPECT_NEAR(s.X(), s.controller->leftBound, 1e-3f);

    // A camera the scene put beyond a bound is not pulled further out by the head.
    for (auto [x, head] : {std::pair{9.0f, 20.0f}, {-1.0f, -9.0f}}) {
        CameraScene outside(2, x);
        outside.HeadAt(head);
        EXPECT_FLOAT_EQ(outside.X(), x);
    }
}

TEST(CameraControllerTest, ThePausedViewIsDraggedInsideTheBounds) {
    struct Case {
        const char* what;
        int numMap;
        float cameraX;
        float dx;    // finger movement, screen pixels
        float moved; // camera movement in the drag's frame
    };
    const float step = Frame * CameraController::DragRate;
    const Case cases[] = {
        {"one screen: no dragging", 1, 0, -20, 0},
        {"a finger moving left takes the view right", 3, 0, -2, 2 * step},
        {"to the right bound and no further", 3, 14.0f, -20, 0.5f * step},
        {"at the right bound, back left", 3, 14.5f, 20, -15 * step},
        {"placed outside the bounds: left alone", 3, 16.0f, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraScene s(c.numMap, c.cameraX);
        s.common->isGamePause = true;
        s.Drag(c.dx);
        EXPECT_NEAR(s.moved, c.moved, 1e-4f);
    }
}

TEST(CameraControllerTest, NoDragWhileAGateTurnsOrOverTheHud) {
    CameraScene s(3);
    s.common->isGamePause = true;
    s.common->isGateTurning = true;
    s.Drag(-20);
    EXPECT_FLOAT_EQ(s.moved, 0);

    s.common->isGateTurning = false;
    RectTransform* panel = RectTransform::Create("Panel", Canvas::Create("HUD")->transform());
    panel->SetAnchors({0, 0}, {1, 0.5f}); // the lower half of the screen
    panel->SetSizeDelta({0, 0});
    panel->gameObject()->AddComponent<UIImage>();
    s.w.Frames(1);
    s.Drag(-20, {375, 300});
    EXPECT_FLOAT_EQ(s.moved, 0);
    s.Drag(-20, {375, 1000});
    EXPECT_GT(s.moved, 0);
}

} // namespace
} // namespace qt
