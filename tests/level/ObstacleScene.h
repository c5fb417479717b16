#pragma once
// A hand-built level scene with the obstacles' templates and effects: objects are placed through
// the map loader with their custom properties, as a level file would place them.
//
//   ObstacleScene s;
//   s.Place("StartPoint", {0, 0}, Direction::Right);
//   s.PlaceWith("Rock", {0.9f, 0}, {{"type", 3}});
//   s.Begin();

#include "engine/timescale/Timekeeper.h"
#include "level/LevelBuilder.h"
#include "tests/support/LevelScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace qt::test {

class ObstacleScene : public LevelScene {
public:
    /// An object of the level map: its template, name, place, turn and custom properties.
    GameObject* PlaceWith(const std::string& prefab, Vector2 position, nlohmann::json properties = {},
                          float angle = 0, const std::string& name = "") {
        LevelMap map;
        map.file = "test.tmj";
        LevelObject object;
        object.templateName = prefab;
        object.name = name;
        object.position = position;
        object.angle = angle;
        object.properties = properties.is_object() ? properties : nlohmann::json::object();
        map.objects.push_back(object);
        Transform* holder = GameObject::Create("Placed")->transform();
        for (const std::string& problem : LevelBuilder::Build(map, holder)) ADD_FAILURE() << problem;
        return holder->GetChild(0)->gameObject();
    }

    /// Live pooled effects of a template: taken from the pool and not yet back.
    int ActiveEffects(const std::string& name) {
        int count = 0;
        for (GameObject* go : w.world().AllObjects()) count += go->name == name && go->activeInHierarchy();
        return count;
    }
    /// The first live one, or nullptr.
    GameObject* ActiveEffect(const std::string& name) {
        for (GameObject* go : w.world().AllObjects())
            if (go->name == name && go->activeInHierarchy()) return go;
        return nullptr;
    }

    /// The local time scale of the clock every play clock hangs from.
    static float RootScale() { return Timekeeper::instance()->Clock("Root")->localTimeScale(); }
};

} // namespace qt::test
