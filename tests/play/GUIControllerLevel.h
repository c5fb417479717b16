#pragma once
// A real level scene for the HUD's tests: a one-screen map built by the game's level builder
// (camera, ground, run state, pool, manager, the HUD), with the start point on the left facing
// right and the given objects; the first tap has set the snake going.
//
//   GUIControllerLevel level({{"Star", {0, 2}}});
//   level.Click("MenuButton");   // the in-level menu opens

#include "app/GamePrefabs.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelMap.h"
#include "play/GUIController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace qt::test {

class GUIControllerLevel {
public:
    /// Where the start point sits; the head starts 0.3 to its right.
    static constexpr Vector2 StartPoint{-2.4f, 0};

    /// Template names and world positions (in the scene) of the map's objects besides the start
    /// point, and the map's properties (Tiled's list of name, type, value).
    explicit GUIControllerLevel(const std::vector<std::pair<std::string, Vector2>>& objects,
                                const nlohmann::json& mapProperties = nlohmann::json::array()) {
        UserData::Instance() = UserData();
        UserData::Instance().Reset();
        RegisterGamePrefabs();
        std::vector<std::string> errors;
        auto parsed = LevelMap::Parse("Level1.tmj", MapJson(objects, mapProperties).dump(), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        map_ = *parsed;
        w.world().AddScene("Level1", [this](const Scene&) { LevelScenes::Build(1, map_); });
        w.world().LoadSceneImmediate(0);
        w.Frames(2);
        common = Common::ShareInstance();
        gui = FindObjectOfType<GUIController>();
        head = GameObject::Find("SnakeHead");
        Tap({375, 500});
    }

    /// A finger pressed and lifted at a screen point, and the frame that sees each.
    void Tap(Vector2 screen) {
        Press(0, screen);
        Release(0, screen);
    }
    void Press(int finger, Vector2 screen) {
        w.world().input().PressTouch(finger, screen);
        w.Frames(1);
    }
    void Release(int finger, Vector2 screen) {
        w.world().input().ReleaseTouch(finger, screen);
        w.Frames(1);
    }
    /// Runs frames until `done` holds, at most `seconds`; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        const double end = w.world().time().realtime + seconds;
        while (!done()) {
            if (w.world().time().realtime >= end) return false;
            w.Frames(1);
        }
        return true;
    }
    /// A click on a HUD object by name.
    void Click(const std::string& name) { Tap(ScreenCentre(name)); }

    /// The middle of a UI object on the screen.
    static Vector2 ScreenCentre(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        return (corners[0] + corners[2]) / 2;
    }
    static GlobalClock& Clock(const char* key) { return *Timekeeper::instance()->Clock(key); }
    Vector2 HeadPosition() const { return head->transform()->position(); }

    TestWorld w;
    Common* common = nullptr;
    GUIController* gui = nullptr;
    GameObject* head = nullptr;

private:
    using Json = nlohmann::json;

    /// A 22 x 38 map with no walls, drawn so that the scene, which centres it on
    /// LevelScenes::FirstScreenCentre, has every object at its given position; y grows downwards.
    static Json MapJson(const std::vector<std::pair<std::string, Vector2>>& objects, const Json& mapProperties) {
        Json placed = Json::array();
        const auto add = [&](const std::string& name, Vector2 scene, Json properties) {
            const Vector2 at = scene - LevelScenes::FirstScreenCentre;
            placed.push_back({{"id", static_cast<int>(placed.size()) + 1}, {"class", name},
                              {"x", at.x * 100 + 330 - 15}, {"y", 570 - at.y * 100 - 15},
                              {"width", 30}, {"height", 30}, {"properties", properties}});
        };
        add("StartPoint", StartPoint, Json::array({{{"name", "direction"}, {"type", "int"}, {"value", 1}}}));
        for (const auto& [name, at] : objects) add(name, at, Json::array());
        return {{"width", 22},
                {"height", 38},
                {"tilewidth", 30},
                {"tileheight", 30},
                {"tilesets", Json::array()},
                {"properties", mapProperties},
                {"layers", Json::array({{{"type", "tilelayer"}, {"name", "Walls"}, {"data", Json(std::vector<int>(22 * 38, 0))}},
                                        {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", placed}}})}};
    }

    LevelMap map_;
};

} // namespace qt::test
