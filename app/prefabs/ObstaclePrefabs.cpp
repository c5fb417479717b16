#include "app/prefabs/ObstaclePrefabs.h"

#include "app/prefabs/ChapterLook.h"
#include "app/prefabs/ParticleRecipe.h"
#include "app/prefabs/PrefabParts.h"
#include "app/prefabs/RockLook.h"
#include "app/prefabs/SnakeArt.h"
#include "app/prefabs/SwitchLook.h"
#include "app/prefabs/TeleportLook.h"
#include "app/prefabs/TurnTileLook.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenExt.h"
#include "level/Gate.h"
#include "level/GateCornerController.h"
#include "level/GateCornerRemoteController.h"
#include "level/MountainController.h"
#include "level/RockController.h"
#include "level/TeleportController.h"
#include "level/Trigger.h"
#include "level/TurnDirectionController.h"
#include "level/TussockController.h"
#include "level/WallController.h"

#include <memory>
#include <string>

namespace qt {

namespace {

constexpr const char* kLevelLayer = "Level";
constexpr const char* kSnakeLayer = "Snake";
constexpr const char* kObstacles = "Level/Obstacles";

// Geometry. The snake runs along the middle of 0.3-unit cells and its head's trigger has radius
// 0.1: an obstacle that fills its cells (less a margin) stops a head in its cells and leaves one in
// the next lane, 0.3 from the middle, alone.
constexpr float kCell = 0.3f;
constexpr float kOneCellBox = 0.26f;
constexpr float kTwoCellBox = 0.56f;
// Transports are touched before the head reaches their middle, at 0.1 + their radius.
constexpr float kTransportRadius = 0.1f;
// A tussock's trigger is a dot at its middle.
constexpr float kTussockDotRadius = 0.01f;
// A rotating gate: a post at the pivot and two arms of two cells, 0.16 thick, so a head passing in
// the lane beside an arm does not touch it.
constexpr float kGatePostRadius = 0.12f;
constexpr float kGateArmLength = 0.6f;
constexpr float kGateArmThickness = 0.16f;

std::shared_ptr<Sprite> Art(const char* name) { return Resources::LoadSprite(kObstacles, name); }
std::shared_ptr<Sprite> Sparkle() { return Resources::LoadSprite("Level/Props/sparkle"); }

SpriteRenderer* AddSprite(GameObject& object, const char* name, const char* layer = kLevelLayer, int order = 0) {
    return PrefabParts::AddSprite(object, Art(name), layer, order);
}

void AddBox(GameObject& object, float side) { object.AddComponent<BoxCollider2D>()->SetSize({side, side}); }

// --- deadly cells -------------------------------------------------------------------------------------

void BuildWall(GameObject& root) {
    root.AddComponent<WallController>();
    AddBox(root, kCell);
    auto* look = root.AddComponent<ChapterLook>();
    look->renderer = Ref<SpriteRenderer>(PrefabParts::AddSprite(root, nullptr, kLevelLayer, 0));
    look->sprites = {Resources::LoadSprite("Level/Tiles", "wall_hedge"), Resources::LoadSprite("Level/Tiles", "wall_stone"),
                     Art("water")};
}

void BuildWater(GameObject& root) {
    root.AddComponent<WallController>();
    AddBox(root, kCell);
    AddSprite(root, "water");
}

void BuildMountain(GameObject& root) {
    root.AddComponent<MountainController>();
    AddBox(root, kTwoCellBox);
    AddSprite(root, "mountain", kLevelLayer, 2);
}

/// A rock of `type`, tagged for the level manager's restart; a crate in chapter 2.
void BuildRock(GameObject& root, const char* tag, RockTypeChapter type, float box, const char* boulder,
               const char* crate, const char* shoreStone) {
    root.tag = tag;
    auto* rock = root.AddComponent<RockController>();
    rock->type = type;
    AddBox(root, box);
    auto* look = root.AddComponent<RockLook>();
    look->rock = Ref<RockController>(rock);
    look->renderer = Ref<SpriteRenderer>(PrefabParts::AddSprite(root, Art(boulder), kLevelLayer, 2));
    look->boulder = Art(boulder);
    look->crate = Art(crate);
    look->shoreStone = Art(shoreStone);
}

// --- what holds or turns the snake ----------------------------------------------------------------

/// Drawn over the snake, which disappears into the grass while it is held.
void BuildTussock(GameObject& root) {
    root.AddComponent<TussockController>();
    root.AddComponent<CircleCollider2D>()->SetRadius(kTussockDotRadius);
    AddSprite(root, "tussock", kSnakeLayer, 10);
}

/// The arrow comes in from the tile's bottom: turn the tile so that it points the way the snake
/// arrives. The trigger fills the cell, so a head coming from any side is in it before the middle,
/// where the tile turns it.
void BuildTurnDirection(GameObject& root) {
    auto* tile = root.AddComponent<TurnDirectionController>();
    AddBox(root, kOneCellBox);
    auto* look = root.AddComponent<TurnTileLook>();
    look->tile = Ref<TurnDirectionController>(tile);
    look->arrow = Ref<SpriteRenderer>(AddSprite(root, "turn_tile"));
}

/// A gate of a teleport pair: the rim, the swirl of its pair's colour spinning inside, the exit
/// arrow, and the particles that run while the snake passes.
void BuildTeleport(GameObject& root, const char* tag) {
    root.tag = tag;
    auto* gate = root.AddComponent<TeleportController>();
    root.AddComponent<CircleCollider2D>()->SetRadius(kTransportRadius);
    AddSprite(root, "portal_rim", kLevelLayer, 0);

    GameObject* swirl = PrefabParts::Child(root, "Swirl");
    SpriteRenderer* swirlSprite = AddSprite(*swirl, "portal_swirl", kLevelLayer, 1);
    TweenExt::DOLocalRotate(swirl->transform(), -360, 2.4f, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Restart);

    GameObject* arrowPivot = PrefabParts::Child(root, "ExitArrow");
    AddSprite(*PrefabParts::Child(*arrowPivot, "Arrow", {0, 0.27f}), "exit_arrow", kLevelLayer, 2);

    GameObject* effect = PrefabParts::Child(root, "TeleportEffect");
    ParticleRecipe{.sprite = Sparkle(), .color = Color::white(), .size = 0.13f, .endSize = 0.2f, .speed = 0.45f,
                   .lifetime = 0.7f, .radius = 0.16f, .rate = 26, .seed = 43}
        .AddTo(*effect)
        ->emission.enabled = false;
    ParticleRecipe{.sprite = SnakeArt::Ring(), .color = Color(1, 1, 1, 0.8f), .size = 0.5f, .endSize = 0.2f,
                   .speed = 0, .lifetime = 0.6f, .rate = 3, .seed = 47}
        .AddTo(*PrefabParts::Child(*effect, "Rings"))
        ->emission.enabled = false;
    gate->teleportEffect = Ref<GameObject>(effect);

    auto* look = root.AddComponent<TeleportLook>();
    look->gate = Ref<TeleportController>(gate);
    look->swirl = Ref<SpriteRenderer>(swirlSprite);
    look->arrow = Ref<Transform>(arrowPivot->transform());
}

/// The pivot post with two arms, one along the gate's right and one along its up; the child "Gate"
/// carries the deadly colliders and turns with the root.
void BuildGateCorner(GameObject& root) {
    root.tag = Settings::GateCornerTag;
    root.AddComponent<GateCornerController>();
    GameObject* bars = PrefabParts::Child(root, "Gate");
    bars->AddComponent<Gate>();
    bars->AddComponent<WallController>();
    bars->AddComponent<CircleCollider2D>()->SetRadius(kGatePostRadius);
    const float armMiddle = kGatePostRadius + kGateArmLength / 2;
    auto* right = bars->AddComponent<BoxCollider2D>();
    right->SetSize({kGateArmLength, kGateArmThickness});
    right->SetOffset({armMiddle, 0});
    auto* up = bars->AddComponent<BoxCollider2D>();
    up->SetSize({kGateArmThickness, kGateArmLength});
    up->SetOffset({0, armMiddle});

    AddSprite(*PrefabParts::Child(*bars, "ArmRight"), "gate_arm", kLevelLayer, 2);
    GameObject* armUp = PrefabParts::Child(*bars, "ArmUp");
    armUp->transform()->SetLocalAngle(90);
    AddSprite(*armUp, "gate_arm", kLevelLayer, 2);
    AddSprite(*PrefabParts::Child(*bars, "Post"), "gate_pivot", kLevelLayer, 3);
}

/// A stone plate with a button that stays down while the switch is spent.
void BuildGateCornerRemote(GameObject& root) {
    root.tag = Settings::GateCornerRemoteTag;
    auto* remote = root.AddComponent<GateCornerRemoteController>();
    root.AddComponent<Trigger>();
    root.AddComponent<CircleCollider2D>()->SetRadius(kTransportRadius);
    AddSprite(root, "switch_base", kLevelLayer, 0);
    GameObject* button = PrefabParts::Child(root, "Button");
    auto* look = root.AddComponent<SwitchLook>();
    look->remote = Ref<GateCornerRemoteController>(remote);
    look->button = Ref<SpriteRenderer>(AddSprite(*button, "switch_button", kLevelLayer, 1));
    remote->remoteEffect = Ref<GameObject>(button);
}

// --- pooled effects ----------------------------------------------------------------------------------

ParticleRecipe Dust(float size, int count, Color color) {
    return {.sprite = Art("smoke_puff"), .color = color, .size = size, .endSize = 2.4f, .speed = 0.45f,
            .lifetime = 0.7f, .radius = size / 2, .burst = count, .seed = 53};
}

ParticleRecipe Pieces(const char* sprite, float size, int count, float speed) {
    return {.sprite = Art(sprite), .color = Color::white(), .size = size, .endSize = 0.6f, .endAlpha = 0.2f,
            .speed = speed, .lifetime = 0.55f, .gravity = 0.12f, .radius = size, .burst = count, .seed = 59};
}

void RegisterEffects() {
    const Color stoneDust = Color::Hex(0xd7d2c8, 0.85f), woodDust = Color::Hex(0xe8c9a0, 0.85f);
    Prefabs::Register(Settings::Lv1BreakingRockEffectSmallPool, [=](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(root, {Dust(0.18f, 6, stoneDust), Pieces("rock_chip", 0.1f, 8, 1.3f)});
    });
    Prefabs::Register(Settings::Lv1BreakingRockEffectBigPool, [=](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(root, {Dust(0.3f, 10, stoneDust), Pieces("rock_chip", 0.15f, 16, 1.8f)});
    });
    Prefabs::Register(Settings::Lv2BreakingRockEffectSmallPool, [=](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(root, {Dust(0.18f, 6, woodDust), Pieces("plank", 0.12f, 8, 1.3f)});
    });
    Prefabs::Register(Settings::Lv2BreakingRockEffectBigPool, [=](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(root, {Dust(0.3f, 10, woodDust), Pieces("plank", 0.18f, 16, 1.8f)});
    });
    Prefabs::Register(Settings::SmokeGateEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = Art("smoke_puff"), .color = Color(1, 1, 1, 0.9f), .size = 0.25f, .endSize = 2.6f,
                    .speed = 0.6f, .lifetime = 0.9f, .radius = 0.25f, .burst = 14, .seed = 61},
                   {.sprite = Sparkle(), .color = Color::Hex(0xffe066), .size = 0.14f, .endSize = 0.4f, .speed = 1.4f,
                    .lifetime = 0.4f, .radius = 0.1f, .burst = 8, .seed = 67}});
    });
    Prefabs::Register(GateCornerRemoteController::RemoteEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::Ring(), .color = Color::Hex(0xff8a7a, 0.9f), .size = 0.3f, .endSize = 2.2f,
                    .speed = 0, .lifetime = 0.45f, .burst = 1},
                   {.sprite = Sparkle(), .color = Color::Hex(0xfff3b0), .size = 0.13f, .endSize = 0.3f, .speed = 1.2f,
                    .lifetime = 0.35f, .burst = 8, .seed = 71}});
    });
}

} // namespace

void RegisterObstaclePrefabs() {
    Prefabs::Register("Wall", BuildWall);
    Prefabs::Register("Water", BuildWater);
    Prefabs::Register("Mountain", BuildMountain);
    Prefabs::Register("Rock", [](GameObject& root) {
        BuildRock(root, Settings::RockTag, RockTypeChapter::Chapter1Big, kTwoCellBox, "rock_big", "crate_big", "reef_big");
    });
    Prefabs::Register("SmallRock", [](GameObject& root) {
        BuildRock(root, Settings::SmallRockTag, RockTypeChapter::Chapter1Small, kOneCellBox, "rock_small",
                  "crate_small", "reef_small");
    });
    Prefabs::Register("Tussock", BuildTussock);
    Prefabs::Register("TurnDirection", BuildTurnDirection);
    Prefabs::Register(Settings::TeleportA, [](GameObject& root) { BuildTeleport(root, Settings::TeleportA); });
    Prefabs::Register(Settings::TeleportB, [](GameObject& root) { BuildTeleport(root, Settings::TeleportB); });
    Prefabs::Register("GateCorner", BuildGateCorner);
    Prefabs::Register("GateCornerRemote", BuildGateCornerRemote);
    RegisterEffects();
}

} // namespace qt
