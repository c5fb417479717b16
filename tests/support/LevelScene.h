#pragma once
// A level scene built by hand for the level manager's and the level objects' tests: camera,
// clocks, run state, object pool, the level's HUD with its star and fragment slots, the level
// objects placed from their prefabs, and the GameManager, which creates and places the snake on
// the first frame.
//
//   LevelScene s;
//   s.Place("StartPoint", {0, 0}, Direction::Right);
//   s.Place("Food", {0.9f, 0});
//   s.Begin();          // the level starts
//   s.Tap();            // the snake sets off

#include "app/GameScenes.h"
#include "app/LevelHud.h"
#include "app/GamePrefabs.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"
#include "level/LevelProperties.h"
#include "play/GameManager.h"
#include "play/MapManager.h"
#include "snake/ObjectPool.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qt::test {

class LevelScene {
public:
    /// Headings as the level map numbers them.
    enum class Direction { Left = 0, Right = 1, Top = 2, Down = 3 };

    LevelScene() {
        UserData::Instance() = UserData();
        UserData::Instance().Reset();
        MapManager::Instance()->currentLevelPlayed = 1;
        RegisterGamePrefabs();
        GameScenes::EnsureClockKeeper();

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        common = GameObject::Create("Common")->AddComponent<Common>();
        // The pool of the real level scene, with its templates and start counts.
        pool = LevelScenes::BuildPool();

        // The level's HUD, with its star and fragment slots.
        LevelHud::Build(OutlineSprite());
        for (const char* name : {"StarUI1", "StarUI2", "StarUI3"}) starSlots.push_back(GameObject::Find(name));
        for (const char* name : {"StarFragmentUI1", "StarFragmentUI2", "StarFragmentUI3"})
            fragmentSlots.push_back(GameObject::Find(name));
    }

    /// A level object from its prefab, as the map loader makes it (with a `direction` property
    /// when given).
    GameObject* Place(const std::string& prefab, Vector2 position, std::optional<Direction> direction = {}) {
        GameObject* go = Prefabs::Instantiate(prefab, position, 0);
        if (direction) {
            LevelProperties properties(prefab, nlohmann::json{{"direction", static_cast<int>(*direction)}});
            for (LevelPropertyReceiver* receiver : go->GetComponentsInChildren<LevelPropertyReceiver>(true))
                receiver->ApplyLevelProperties(properties);
        }
        return go;
    }

    /// The level starts: the manager's first frame creates and places the snake.
    GameManager* Begin() {
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->starSprite = StarSprite();
        manager->starOutlineSprite = OutlineSprite();
        w.Frames(1);
        head = GameObject::Find("SnakeHead");
        return manager;
    }

    /// A tap in the middle of the screen and the frame that sees it.
    void Tap() {
        w.world().input().PressTouch(0, {375, 667});
        w.world().input().ReleaseTouch(0, {375, 667});
        w.Frames(1);
    }
    /// Runs frames until `done` holds, at most `seconds`; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() >= end) return false;
            w.Frames(1);
        }
        return true;
    }
    double Now() { return w.world().time().realtime; }

    static Vector2 Pos(GameObject* go) { return go->transform()->position(); }
    static float Angle(GameObject* go) { return go->transform()->angle(); }
    static std::shared_ptr<Sprite> StarSprite() { return Resources::LoadSprite("Level/Props", "star"); }
    /// The empty star outline of a HUD slot (any picture other than the star will do here).
    static std::shared_ptr<Sprite> OutlineSprite() {
        static const auto outline = Sprite::Create(Texture::White());
        return outline;
    }
    static UIImage* Image(GameObject* slot) { return slot->GetComponent<UIImage>(); }

    TestWorld w;
    Camera* camera = nullptr;
    Common* common = nullptr;
    ObjectPool* pool = nullptr;
    GameManager* manager = nullptr;
    GameObject* head = nullptr;
    std::vector<GameObject*> starSlots, fragmentSlots;
};

} // namespace qt::test
