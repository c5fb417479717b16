#include "app/prefabs/MonsterPrefabs.h"

#include "app/prefabs/MonsterLook.h"
#include "app/prefabs/PrefabParts.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timescale/Timeline.h"
#include "level/MonsterCircleController.h"
#include "level/MonsterController.h"
#include "level/MonsterFishController.h"
#include "level/MonsterRectController.h"

#include <memory>

namespace qt {

namespace {

constexpr const char* kSheet = "Level/Monsters";
// Drawn over the snake, so a bite reads as the monster's.
constexpr const char* kLayer = "Snake";
constexpr int kOrder = 10;
constexpr const char* kMovingBool = "Moving";

// Contact radii, a little inside each drawing's body so a bite looks like a touch.
constexpr float kWalkerRadius = 0.17f;
constexpr float kWaspRadius = 0.15f;
constexpr float kFishRadius = 0.18f;
constexpr float kBirdRadius = 0.16f;

using Controller = std::shared_ptr<const AnimatorController>;

/// The walker stands, or walks on its tripod gait while it moves.
Controller WalkerController() {
    static const Controller controller = [] {
        auto c = std::make_shared<AnimatorController>("MonsterWalker");
        c->AddState("Idle", 1, true)
            .AddState("Walk", 0.36f, true)
            .SetFrames("Idle", {"walker_1"})
            .SetFrames("Walk", {"walker_0", "walker_1", "walker_2", "walker_1"})
            .AddBool(kMovingBool)
            .AddBoolTransition("Idle", "Walk", kMovingBool, true)
            .AddBoolTransition("Walk", "Idle", kMovingBool, false);
        return Controller(c);
    }();
    return controller;
}

/// The wasp never stops beating its wings (unless its clock does).
Controller WaspController() {
    static const Controller controller = [] {
        auto c = std::make_shared<AnimatorController>("MonsterWasp");
        c->AddState("Fly", 0.1f, true).SetFrames("Fly", {"wasp_0", "wasp_1"});
        return Controller(c);
    }();
    return controller;
}

/// The fish lies in its pool, leaps out with a splash, hangs in the air wagging its tail, and
/// splashes back down.
Controller FishController() {
    static const Controller controller = [] {
        auto c = std::make_shared<AnimatorController>("MonsterFish");
        c->AddState("Dive", 1.2f, true)
            .AddState("Leap", 0.25f, false, "Air")
            .AddState("Air", 0.4f, true)
            .AddState("Land", 0.3f, false, "Dive")
            .SetFrames("Dive", {"fish_dive_0", "fish_dive_1"})
            .SetFrames("Leap", {"fish_splash"})
            .SetFrames("Air", {"fish_leap_0", "fish_leap_1"})
            .SetFrames("Land", {"fish_splash"})
            .AddAnyStateTriggerTransition("Leap", MonsterFishController::SharkStartTrigger)
            .AddAnyStateTriggerTransition("Land", MonsterFishController::SharkLandTrigger)
            .AddAnyStateTriggerTransition("Dive", MonsterFishController::ResetTrigger);
        return Controller(c);
    }();
    return controller;
}

/// The bird perches with folded wings and flaps while it flies.
Controller BirdController() {
    static const Controller controller = [] {
        auto c = std::make_shared<AnimatorController>("MonsterBird");
        c->AddState("Perch", 1, true)
            .AddState("Fly", 0.3f, true)
            .SetFrames("Perch", {"bird_perch"})
            .SetFrames("Fly", {"bird_fly_0", "bird_fly_1"})
            .AddAnyStateTriggerTransition("Fly", MonsterRectController::ChimStartTrigger)
            .AddAnyStateTriggerTransition("Perch", MonsterRectController::ChimLandTrigger);
        return Controller(c);
    }();
    return controller;
}

/// What every monster has: its tag, its controller, a Timeline on the "Monster" clock, a trigger
/// collider, an animator and the child "Sprite" whose frames the animator picks.
template <class ControllerT>
MonsterLook* BuildMonster(GameObject& root, const char* tag, float radius, const Controller& animation) {
    root.tag = tag;
    root.AddComponent<Timeline>()->globalClockKey = "Monster";
    root.AddComponent<CircleCollider2D>()->SetRadius(radius);
    root.AddComponent<ControllerT>();
    auto* animator = root.AddComponent<Animator>(animation);

    // The sprite is the animator's current frame, set below.
    SpriteRenderer* renderer = PrefabParts::AddSprite(*PrefabParts::Child(root, "Sprite"), nullptr, kLayer, kOrder);

    auto* look = root.AddComponent<MonsterLook>();
    look->sheet = Resources::LoadSheet(kSheet);
    look->animator = Ref<Animator>(animator);
    look->renderer = Ref<SpriteRenderer>(renderer);
    look->timeline = Ref<Timeline>(root.GetComponent<Timeline>());
    // The first frame shows before the animator's first update.
    const AnimatorState& first = animation->states()[animation->defaultState()];
    if (look->sheet && !first.frames.empty()) renderer->SetSprite(look->sheet->GetSprite(first.frames.front()));
    return look;
}

} // namespace

void RegisterMonsterPrefabs() {
    Prefabs::Register(Settings::MonsterTag, [](GameObject& root) {
        BuildMonster<MonsterController>(root, Settings::MonsterTag, kWalkerRadius, WalkerController())->movingBool =
            kMovingBool;
    });
    Prefabs::Register(Settings::MonsterCircleTag, [](GameObject& root) {
        BuildMonster<MonsterCircleController>(root, Settings::MonsterCircleTag, kWaspRadius, WaspController());
    });
    Prefabs::Register(Settings::MonsterFishTag, [](GameObject& root) {
        BuildMonster<MonsterFishController>(root, Settings::MonsterFishTag, kFishRadius, FishController());
    });
    Prefabs::Register(Settings::MonsterPathTag, [](GameObject& root) {
        BuildMonster<MonsterRectController>(root, Settings::MonsterPathTag, kBirdRadius, BirdController());
    });
}

} // namespace qt
