// What a player sees of a shipped level through its camera: a one-screen level is whole in view
// while the snake waits, the paused view of a wide level can be dragged to both of its ends, the
// ground lies under all the camera can show, and nothing on a route sits under a panel of the HUD.

#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelMap.h"
#include "play/CameraController.h"
#include "tests/support/TestWorld.h"
#include "tutorial/LevelLesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qt {
namespace {

/// A shipped level's scene, loaded and run for a few frames before the first tap, beside its map
/// as the file has it (the first screen centred on the world origin).
struct LevelInView {
    explicit LevelInView(int level) {
        UserData::Instance() = UserData();
        UserData::Instance().Reset();
        LevelLesson::CompleteAll();
        std::vector<std::string> errors;
        map = LevelMap::Load(LevelScenes::MapPath(level), errors);
        GameScenes::Register(w.world());
        w.world().LoadSceneImmediate(w.world().SceneByName(Settings::LevelScene + std::to_string(level)).buildIndex);
        w.Frames(3 * 60); // the iris is open, the snake waits
        camera = Camera::main();
        controller = camera ? camera->GetComponent<CameraController>() : nullptr;
        // Where the scene put the map: its start point beside the file's.
        GameObject* start = GameObject::FindWithTag(Settings::StartPointTag);
        if (map && start && !map->ObjectsOf("StartPoint").empty())
            offset = start->transform()->position() - map->ObjectsOf("StartPoint").front()->position;
    }
    bool Ready() const { return map && camera && controller; }

    /// The outer edges of the map's first and last tile columns, and of its top and bottom rows.
    float Left() const { return offset.x - map->columns * LevelMap::CellSize / map->numMap / 2; }
    float Right() const { return Left() + map->columns * LevelMap::CellSize; }
    float Top() const { return offset.y + map->rows * LevelMap::CellSize / 2; }
    float Bottom() const { return Top() - map->rows * LevelMap::CellSize; }
    Rect View() const { return camera->worldRect(); }

    /// A finger dragged sideways across the screen's middle, `dx` pixels a frame for `frames` frames.
    void Drag(float dx, int frames) {
        Vector2 at{375, 700};
        w.world().input().PressTouch(0, at);
        w.Frames(1);
        for (int i = 0; i < frames; ++i) {
            at.x += dx;
            w.world().input().MoveTouch(0, at);
            w.Frames(1);
        }
        w.world().input().ReleaseTouch(0, at);
        w.Frames(1);
    }
    void TapScreen(Vector2 at) {
        w.world().input().PressTouch(0, at);
        w.Frames(1);
        w.world().input().ReleaseTouch(0, at);
        w.Frames(1);
    }

    test::TestWorld w;
    std::optional<LevelMap> map;
    Vector2 offset;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

std::vector<int> LevelsWide(bool wide) {
    std::vector<int> out;
    for (int level : LevelScenes::ShippedLevels()) {
        std::vector<std::string> errors;
        auto map = LevelMap::Load(LevelScenes::MapPath(level), errors);
        if (map && (map->numMap > 1) == wide) out.push_back(level);
    }
    return out;
}

constexpr float Hair = 1e-3f;
constexpr float HalfGroundTile = LevelMap::CellSize; // a ground tile covers 2 x 2 cells

TEST(LevelFramingTest, AOneScreenLevelIsWholeInViewWhileTheSnakeWaits) {
    for (int level : LevelsWide(false)) {
        SCOPED_TRACE("Level" + std::to_string(level));
        LevelInView s(level);
        ASSERT_TRUE(s.Ready());
        const Rect view = s.View();
        EXPECT_LE(view.x, s.Left() + Hair) << "column 0 is cut";
        EXPECT_GE((view.x + view.width), s.Right() - Hair) << "the last column is cut";
        EXPECT_LE(view.y, s.Bottom() + Hair);
        EXPECT_GE((view.y + view.height), s.Top() - Hair);
        // Edge to edge: no more than a hair of what lies beyond the map.
        EXPECT_NEAR(view.width, s.Right() - s.Left(), 0.01f);
    }
}

TEST(LevelFramingTest, ThePausedViewOfAWideLevelIsDraggedToBothOfItsEnds) {
    for (int level : LevelsWide(true)) {
        SCOPED_TRACE("Level" + std::to_string(level));
        LevelInView s(level);
        ASSERT_TRUE(s.Ready());
        EXPECT_NEAR(s.View().x, s.Left(), Hair) << "the level opens on its first column";

        s.TapScreen({78, 1334 - 70}); // the menu button: play pauses
        ASSERT_TRUE(Common::ShareInstance()->isGamePause);
        s.Drag(-40, 120); // the finger goes left, the view goes right
        EXPECT_NEAR(s.camera->transform()->position().x, s.controller->rightBound, 0.01f);
        EXPECT_GE((s.View().x + s.View().width), s.Right()) << "the last column stays out of reach";
        s.Drag(40, 120);
        EXPECT_NEAR(s.camera->transform()->position().x, s.controller->leftBound, 0.01f);
        EXPECT_LE(s.View().x, s.Left() + Hair) << "column 0 stays out of reach";
    }
}

TEST(LevelFramingTest, GroundLiesUnderTheWholeViewAtBothBounds) {
    // A one-screen level pulled right by the head, and a wide one dragged to its ends.
    for (int level : {LevelsWide(false).front(), LevelsWide(true).back()}) {
        SCOPED_TRACE("Level" + std::to_string(level));
        LevelInView s(level);
        ASSERT_TRUE(s.Ready());
        GameObject* ground = GameObject::Find("Ground");
        ASSERT_TRUE(ground);
        Rect covered{1e9f, 1e9f, -2e9f, -2e9f};
        float xMax = -1e9f, yMax = -1e9f;
        for (int i = 0; i < ground->transform()->childCount(); ++i) {
            const Vector2 at = ground->transform()->GetChild(i)->position();
            covered.x = std::min(covered.x, at.x - HalfGroundTile), covered.y = std::min(covered.y, at.y - HalfGroundTile);
            xMax = std::max(xMax, at.x + HalfGroundTile), yMax = std::max(yMax, at.y + HalfGroundTile);
        }
        Transform* eye = s.camera->transform();
        for (float x : {s.controller->leftBound, s.controller->rightBound}) {
            eye->SetPosition({x, eye->position().y});
            const Rect view = s.View();
            EXPECT_LE(covered.x, view.x + Hair) << "bare on the left with the camera at x " << x;
            EXPECT_GE(xMax, view.x + view.width - Hair) << "bare on the right with the camera at x " << x;
            EXPECT_LE(covered.y, view.y + Hair) << "bare at the bottom";
            EXPECT_GE(yMax, view.y + view.height - Hair) << "bare at the top";
        }
    }
}

/// The screen rectangle (pixels, origin bottom left) of a HUD element with all it holds.
Rect ScreenRect(const RectTransform& element) {
    Rect r{1e9f, 1e9f, -2e9f, -2e9f};
    float xMax = -1e9f, yMax = -1e9f;
    std::vector<const Transform*> open{element.transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        if (const auto* rect = t->gameObject()->GetComponent<RectTransform>())
            for (Vector2 c : rect->GetWorldCorners()) {
                r.x = std::min(r.x, c.x), r.y = std::min(r.y, c.y);
                xMax = std::max(xMax, c.x), yMax = std::max(yMax, c.y);
            }
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    return {r.x, r.y, xMax - r.x, yMax - r.y};
}

TEST(LevelFramingTest, NothingOnARouteSitsUnderTheHud) {
    // What the snake goes to or through; a pickup or a mouth under a panel is played blind.
    const char* routeTemplates[] = {"StartPoint", "EndPoint", "FemaleStartPoint", "Food", "ReverseFood", "Star",
                                    "StarFragment", "Helmet", "TeleportA", "TeleportB", "TurnDirection",
                                    "GateCornerRemote"};
    const char* panels[] = {"MenuButton", "TopBar", "ScoinTextPlate", "ScoreTextPlate", "SprintButton", "SprintLabel"};
    for (int level : LevelScenes::ShippedLevels()) {
        SCOPED_TRACE("Level" + std::to_string(level));
        LevelInView s(level);
        ASSERT_TRUE(s.Ready());
        std::vector<std::pair<std::string, Rect>> hud;
        for (const char* name : panels) {
            GameObject* panel = GameObject::Find(name);
            ASSERT_TRUE(panel) << name;
            hud.emplace_back(name, ScreenRect(*panel->GetComponent<RectTransform>()));
        }
        Transform* eye = s.camera->transform();
        const float rest = eye->position().x;
        for (const char* templateName : routeTemplates)
            for (const LevelObject* object : s.map->ObjectsOf(templateName)) {
                const Vector2 at = object->position + s.offset;
                // The camera as the level opens, and as the head reaches the object from the
                // start's side: the object no further from the view's middle than the dead zone.
                const float reach = Mathf::Clamp(Mathf::Clamp(rest, at.x - CameraController::DeadZone, at.x + CameraController::DeadZone),
                                                 s.controller->leftBound, s.controller->rightBound);
                for (float x : {rest, reach}) {
                    eye->SetPosition({x, eye->position().y});
                    const float half = LevelMap::CellSize / 2;
                    const Vector2 low = s.camera->WorldToScreenPoint(at - Vector2{half, half});
                    const Vector2 high = s.camera->WorldToScreenPoint(at + Vector2{half, half});
                    for (const auto& [name, r] : hud)
                        EXPECT_FALSE(low.x < r.x + r.width && high.x > r.x && low.y < r.y + r.height && high.y > r.y)
                            << templateName << " " << object->id << " at (" << at.x << ", " << at.y << ") is under "
                            << name << " with the camera at x " << x;
                }
            }
        eye->SetPosition({rest, eye->position().y});
    }
}

} // namespace
} // namespace qt
