#pragma once
// A level-like scene for the snake's tests: the clocks, the run state, an object pool with the
// snake's templates, and the player's snake from its prefab, head at the origin facing up: made
// by the scene itself, or by a level manager (without start and end points).

#include "app/GameScenes.h"
#include "app/prefabs/SnakePrefabs.h"
#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/timescale/Timekeeper.h"
#include "play/GameManager.h"
#include "snake/MySnake.h"
#include "snake/ObjectPool.h"
#include "snake/SnakeSegment.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <vector>

namespace qt::test {

class SnakeScene {
public:
    enum class Maker { Scene, LevelManager };

    explicit SnakeScene(Maker maker = Maker::Scene) {
        RegisterSnakePrefabs();
        GameScenes::EnsureClockKeeper();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        common = GameObject::Create("Common")->AddComponent<Common>();
        pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        pool->objectTemplates = {"SnakeSegment", "tapEffect", "snakeHitWall", "WaterDieEffect", "snakeHitMonster",
                                 "DiedSnake"};
        pool->amountToBuffer = {4, 1};
        if (maker == Maker::LevelManager) {
            manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
            w.Frames(1);
            holder = GameObject::FindWithTag("SnakeHolder");
        } else {
            holder = Prefabs::Instantiate("SnakeHolder");
        }
        head = GameObject::Find("SnakeHead");
        mid = GameObject::Find("MidSegment");
        last = GameObject::Find("LastSegment");
        snake = head->GetComponent<MySnake>();
        w.Frames(1);
    }

    /// A tap in the middle of the screen, seen by the next frame.
    void Touch() {
        w.world().input().PressTouch(0, {375, 667});
        w.world().input().ReleaseTouch(0, {375, 667});
    }
    /// A tap and the frame that sees it.
    void Tap() {
        Touch();
        w.Frames(1);
    }
    /// The first tap of a life: sets the snake going.
    void StartMoving() { Tap(); }

    double Now() { return w.world().time().realtime; }
    void RunUntil(double realTime) { w.Seconds(realTime - Now()); }

    /// Active objects of that name (pooled effects in use).
    int ActiveCount(const std::string& name) {
        int count = 0;
        for (GameObject* object : w.world().AllObjects()) count += object->name == name && object->activeInHierarchy();
        return count;
    }

    GlobalClock& SnakeClock() { return *Timekeeper::instance()->Clock("Snake"); }
    static SnakeSegment* Segment(GameObject* object) { return object->GetComponent<SnakeSegment>(); }
    static Vector2 Pos(GameObject* object) { return object->transform()->position(); }
    static float Angle(GameObject* object) { return object->transform()->angle(); }
    /// The uniform scale of a segment's first child, its sprite.
    static float SpriteScale(GameObject* object) { return object->transform()->GetChild(0)->localScale().x; }

    /// A change of an object's heading, with the time and place it was seen at.
    struct Turn {
        double time;
        float angle;
        Vector2 position;
    };
    /// Runs frame by frame for `seconds`, noting every change of heading of each object; `before`
    /// is called before each frame with the time (to tap at chosen moments).
    std::vector<std::vector<Turn>> WatchTurns(const std::vector<GameObject*>& objects, double seconds,
                                              const std::function<void(double)>& before = {}) {
        std::vector<std::vector<Turn>> turns(objects.size());
        std::vector<float> angles;
        for (GameObject* object : objects) angles.push_back(Angle(object));
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            if (before) before(Now());
            w.Frames(1);
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (Angle(objects[i]) != angles[i]) {
                    angles[i] = Angle(objects[i]);
                    turns[i].push_back({Now(), angles[i], Pos(objects[i])});
                }
        }
        return turns;
    }

    TestWorld w;
    Common* common = nullptr;
    ObjectPool* pool = nullptr;
    GameObject* holder = nullptr;
    GameObject* head = nullptr;
    GameObject* mid = nullptr;
    GameObject* last = nullptr;
    MySnake* snake = nullptr;
    GameManager* manager = nullptr;
};

} // namespace qt::test
