#include "app/prefabs/SnakePrefabs.h"

#include "app/prefabs/ParticleRecipe.h"
#include "app/prefabs/PooledEffect.h"
#include "app/prefabs/PrefabParts.h"
#include "app/prefabs/SegmentLook.h"
#include "app/prefabs/SnakeArt.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timescale/Timeline.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "meta/ReSkinAnimation.h"
#include "snake/FemaleInputController.h"
#include "snake/FemaleSnake.h"
#include "snake/InputController.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"

#include <memory>
#include <string>

namespace qt {

namespace {

constexpr const char* kSnakeLayer = "Snake";
constexpr const char* kEffectLayer = "Effect";
/// The default look; ReSkinAnimation swaps in the chosen skin's sprites of the same names.
constexpr const char* kDefaultSkin = "Snake/Skin0";
// Trigger radii: the head (0.1) and a segment (0.08) stay apart at 0.3 spacing, also at a corner,
// where the head and the segment behind it come no closer than 0.3 / √2 ≈ 0.21.
constexpr float kHeadRadius = 0.1f;
constexpr float kSegmentRadius = 0.08f;

// Sprint effects by skin: sparkles for most skins, bubbles for 4, 6 and 8, flames for 5 and 7.
constexpr const char* kSprintSparkle = "SprintSparkle";
constexpr const char* kSprintBubble = "SprintBubble";
constexpr const char* kSprintFlame = "SprintFlame";

std::shared_ptr<Sprite> SkinSprite(const char* name) { return Resources::LoadSprite(kDefaultSkin, name); }
std::shared_ptr<Sprite> Sparkle() { return Resources::LoadSprite("Level/Props/sparkle"); }

/// The physics and the clock of every snake segment, head or body.
SnakeSegment* AddSegmentParts(GameObject& object, float radius) {
    object.AddComponent<Rigidbody2D>();
    object.AddComponent<CircleCollider2D>()->SetRadius(radius);
    object.AddComponent<Timeline>()->globalClockKey = "Snake";
    return object.AddComponent<SnakeSegment>();
}

/// A body segment tagged "Tail"; its first child is its sprite (the taper and the swelling scale
/// it), drawn as a round piece, or as the tail tip while the segment is the last.
SnakeSegment* BuildBodySegment(GameObject& object) {
    object.tag = Settings::SnakeTail;
    SnakeSegment* segment = AddSegmentParts(object, kSegmentRadius);
    GameObject* sprite = PrefabParts::Child(object, "Sprite");
    SpriteRenderer* body = PrefabParts::AddSprite(*sprite, SkinSprite("than"), kSnakeLayer, 1);
    SpriteRenderer* tip =
        PrefabParts::AddSprite(*PrefabParts::Child(*sprite, "TailTip"), SkinSprite("duoi"), kSnakeLayer, 1);
    tip->SetEnabled(false);
    sprite->AddComponent<ReSkinAnimation>();
    auto* look = object.AddComponent<SegmentLook>();
    look->segment = Ref<SnakeSegment>(segment);
    look->body = Ref<SpriteRenderer>(body);
    look->tip = Ref<SpriteRenderer>(tip);
    return segment;
}

/// The head's states: idle, looking at food (tongue flicking), eating, dead.
std::shared_ptr<const AnimatorController> HeadController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("SnakeHead");
        c->AddState("Idle", 1, true)
            .AddState("SeeFood", 1, true)
            .AddState("Eat", 0.4f, false, "Idle")
            .AddState("Died", 1, true)
            .AddBool("SnakeSeeFood")
            .AddTrigger(Settings::SnakeEatTrigger)
            .AddTrigger(Settings::SnakeDeadTrigger)
            .AddTrigger(Settings::SnakeResetTrigger)
            .AddAnyStateTriggerTransition("Died", Settings::SnakeDeadTrigger)
            .AddAnyStateTriggerTransition("Eat", Settings::SnakeEatTrigger)
            .AddTriggerTransition("Died", "Idle", Settings::SnakeResetTrigger)
            .AddBoolTransition("Idle", "SeeFood", "SnakeSeeFood", true)
            .AddBoolTransition("SeeFood", "Idle", "SnakeSeeFood", false);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

/// The turn-sense indicator's two states, one per sense.
std::shared_ptr<const AnimatorController> DirectionController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("SnakeDirection");
        c->AddState("TurnRight", 1, true)
            .AddState("TurnLeft", 1, true)
            .AddAnyStateTriggerTransition("TurnRight", "TurnRight")
            .AddAnyStateTriggerTransition("TurnLeft", "TurnLeft");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

/// What the head's states look like: the head swells as it eats and greys when it dies; the
/// tongue flicks while food is near and while eating.
void AnimateHead(Animator& animator, Transform* headSprite, Transform* tongue) {
    Ref<Transform> head(headSprite), tip(tongue);
    auto hideTongue = [tip] {
        Tweens::Kill(tip.get());
        tip->SetLocalScale(Vector2{1, 0});
    };
    auto flickTongue = [tip](float duration, int loops) {
        Tweens::Kill(tip.get());
        tip->SetLocalScale(Vector2{1, 0.2f});
        TweenExt::DOScale(tip.get(), Vector2{1, 1}, duration)->SetLoops(loops, LoopType::Yoyo);
    };
    animator.onStateEnter.Add([=](const std::string& state) {
        if (!head || !tip) return;
        auto* headRenderer = head->gameObject()->GetComponent<SpriteRenderer>();
        if (headRenderer) headRenderer->SetColor(state == "Died" ? Color(0.62f, 0.62f, 0.66f) : Color::white());
        if (state == "SeeFood") {
            flickTongue(0.15f, -1);
        } else if (state == "Eat") {
            Tweens::Kill(head.get(), true);
            TweenExt::DOPunchScale(head.get(), {0.25f, 0.25f}, 0.35f, 4, 0.5f);
            flickTongue(0.1f, 4);
        } else {
            hideTongue();
        }
    });
}

/// What every snake's head looks like: its animation, its sprite and the tongue "Toungle".
void AddHeadLook(GameObject& head) {
    auto* animator = head.AddComponent<Animator>(HeadController());
    head.AddComponent<ReSkinAnimation>();
    GameObject* headSprite = PrefabParts::Child(head, "HeadSprite");
    PrefabParts::AddSprite(*headSprite, SkinSprite("dau"), kSnakeLayer, 3);
    // The tongue comes out of the nose, drawn beneath the head.
    GameObject* tongue = PrefabParts::Child(head, "Toungle", {0, 0.2f});
    PrefabParts::AddSprite(*tongue, SkinSprite("luoi"), kSnakeLayer, 2);
    tongue->AddComponent<ReSkinAnimation>();
    tongue->transform()->SetLocalScale(Vector2{1, 0});
    AnimateHead(*animator, headSprite->transform(), tongue->transform());
}

/// "MidSegment" and "LastSegment" 0.3 and 0.6 behind the head, linked head → Mid → Last.
void BuildBuiltInSegments(GameObject& holder, GameObject& head, Ref<GameObject>& mid, Ref<GameObject>& last) {
    GameObject* midObject = PrefabParts::Child(holder, Settings::SnakeMidSegment, {0, -Settings::SnakeComponentSpace});
    GameObject* lastObject = PrefabParts::Child(holder, Settings::SnakeLastSegment, {0, -2 * Settings::SnakeComponentSpace});
    mid = Ref<GameObject>(midObject);
    last = Ref<GameObject>(lastObject);
    SnakeSegment* headSegment = head.GetComponent<SnakeSegment>();
    SnakeSegment* midSegment = BuildBodySegment(*midObject);
    SnakeSegment* lastSegment = BuildBodySegment(*lastObject);
    headSegment->prevSegment = Ref<SnakeSegment>(midSegment);
    midSegment->nextSegment = Ref<SnakeSegment>(headSegment);
    midSegment->prevSegment = Ref<SnakeSegment>(lastSegment);
    lastSegment->nextSegment = Ref<SnakeSegment>(midSegment);
    lastSegment->isTail = true;
}

/// The head: MySnake, its own segment, steering, animation, physics and clock, with its sprite,
/// the tongue "Toungle", the helmet glow and the turn-sense indicator below it.
GameObject* BuildHead(GameObject& holder) {
    GameObject* head = PrefabParts::Child(holder, Settings::SnakeHead);
    head->tag = Settings::SnakeHead;
    SnakeSegment* segment = AddSegmentParts(*head, kHeadRadius);
    auto* snake = head->AddComponent<MySnake>();
    head->AddComponent<InputController>();
    AddHeadLook(*head);

    GameObject* helmet = PrefabParts::Child(*head, "Helmet");
    auto* stars = ParticleRecipe{.sprite = Sparkle(), .color = Color::Hex(0xbfe9ff), .size = 0.12f, .endSize = 0.3f,
                                 .speed = 0.35f, .lifetime = 0.6f, .radius = 0.22f, .rate = 14, .seed = 7}
                      .AddTo(*helmet);
    auto* ring = ParticleRecipe{.sprite = SnakeArt::Ring(), .color = Color::Hex(0x7fd8ff, 0.7f), .size = 0.55f,
                                .endSize = 1.4f, .speed = 0, .lifetime = 0.7f, .rate = 2.5f, .seed = 11}
                     .AddTo(*PrefabParts::Child(*helmet, "HelmetRing"));
    stars->emission.enabled = ring->emission.enabled = false;

    GameObject* direction = PrefabParts::Child(*head, "SnakeDirection");
    SpriteRenderer* arrow =
        PrefabParts::AddSprite(*direction, SnakeArt::TurnArrow(), kEffectLayer, 0, Color(1, 1, 1, 0.9f));
    auto* directionAnimator = direction->AddComponent<Animator>(DirectionController());
    directionAnimator->onStateEnter.Add([arrow = Ref<SpriteRenderer>(arrow)](const std::string& state) {
        if (!arrow) return;
        arrow->SetFlipX(state == "TurnLeft");
        Tweens::Kill(arrow->transform(), true);
        TweenExt::DOPunchScale(arrow->transform(), {0.2f, 0.2f}, 0.3f, 3, 0.5f);
    });
    direction->SetActive(false);

    snake->segment = Ref<SnakeSegment>(segment);
    snake->snakeHelmet = Ref<GameObject>(helmet);
    snake->helmetStarPS = Ref<ParticleSystem>(stars);
    snake->helmetRingPS = Ref<ParticleSystem>(ring);
    snake->snakeDirection = Ref<GameObject>(direction);
    snake->snakeHolder = Ref<GameObject>(&holder);
    snake->snakeSegmentPref = Settings::SnakeSegmentPrefPool;
    static const auto effects = std::make_shared<const SkinEffect>(
        SkinEffect{{kSprintSparkle, kSprintBubble, kSprintFlame}});
    snake->skinEffect = effects;
    return head;
}

/// The player's snake: the holder at the origin, the head facing up, "MidSegment" and
/// "LastSegment" 0.3 and 0.6 behind it, linked head → Mid → Last.
void BuildSnakeHolder(GameObject& holder) {
    holder.tag = Settings::SnakeHolderTag;
    GameObject* head = BuildHead(holder);
    auto* snake = head->GetComponent<MySnake>();
    BuildBuiltInSegments(holder, *head, snake->midSegment, snake->lastSegment);
    snake->childList = {snake->midSegment, snake->lastSegment};
    snake->lastChild = snake->lastSegment;
}

/// The companion snake: its holder, its head (the companion's snake and steering on its own
/// segment, in the look of every head) and its two built-in segments, as the player's.
void BuildFemaleSnakeHolder(GameObject& holder) {
    holder.tag = Settings::FemaleSnakeHolderTag;
    GameObject* head = PrefabParts::Child(holder, FemaleSnake::HeadName);
    head->tag = FemaleSnake::HeadName;
    SnakeSegment* segment = AddSegmentParts(*head, kHeadRadius);
    auto* snake = head->AddComponent<FemaleSnake>();
    head->AddComponent<FemaleInputController>();
    AddHeadLook(*head);
    BuildBuiltInSegments(holder, *head, snake->midSegment, snake->lastSegment);
    snake->segment = Ref<SnakeSegment>(segment);
    snake->snakeHolder = Ref<GameObject>(&holder);
    snake->childList = {snake->midSegment, snake->lastSegment};
    snake->lastChild = snake->lastSegment;
}

/// A round body piece filling the elbow of a companion's turn until its tail has passed.
void BuildFemaleCorner(GameObject& root) {
    root.tag = Settings::FemaleSnakeCorner;
    root.AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    GameObject* sprite = PrefabParts::Child(root, "Sprite");
    PrefabParts::AddSprite(*sprite, SkinSprite("than"), kSnakeLayer, 0);
    sprite->AddComponent<ReSkinAnimation>();
}

/// The ghost left where the snake died: a pale head with wisps rising from it.
void BuildDiedSnake(GameObject& root) {
    root.AddComponent<PooledEffect>();
    GameObject* ghost = PrefabParts::Child(root, "Ghost");
    PrefabParts::AddSprite(*ghost, SkinSprite("dau"), kEffectLayer, 0, Color(0.92f, 0.96f, 1, 0.6f));
    TweenExt::DOLocalMove(ghost->transform(), {0, 0.12f}, 0.9f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    ParticleRecipe{.sprite = SnakeArt::SoftDot(), .color = Color(1, 1, 1, 0.7f), .size = 0.14f, .endSize = 0.4f,
                   .speed = 0.25f, .lifetime = 1.2f, .gravity = -0.04f, .radius = 0.15f, .arc = 70, .rate = 6, .seed = 5}
        .AddTo(root);
}

/// A sprint trail: particles streaming out behind the head, off until the sprint starts.
void BuildSprintEffect(GameObject& root, const ParticleRecipe& look) {
    look.AddTo(root)->emission.enabled = false;
}

} // namespace

void RegisterSnakePrefabs() {
    Prefabs::Register("SnakeHolder", BuildSnakeHolder);
    Prefabs::Register("FemaleSnakeHolder", BuildFemaleSnakeHolder);
    Prefabs::Register("FemaleSnakeCorner", BuildFemaleCorner);
    Prefabs::Register("FemaleSnakeCornerFlip", BuildFemaleCorner);
    Prefabs::Register(Settings::SnakeSegmentPrefPool, [](GameObject& root) { BuildBodySegment(root); });

    Prefabs::Register(Settings::TapEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::Ring(), .color = Color(1, 1, 1, 0.85f), .size = 0.25f, .endSize = 3.5f,
                    .speed = 0, .lifetime = 0.35f, .burst = 1},
                   {.sprite = Sparkle(), .color = Color::Hex(0xfff3b0), .size = 0.12f, .endSize = 0.4f, .speed = 1.6f,
                    .lifetime = 0.25f, .burst = 6, .seed = 3}});
    });
    Prefabs::Register(Settings::SnakeHitWallPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0xc9b79c, 0.85f), .size = 0.2f, .endSize = 2.2f,
                    .speed = 0.9f, .lifetime = 0.6f, .radius = 0.08f, .burst = 14, .seed = 17},
                   {.sprite = Sparkle(), .color = Color::Hex(0xffe066), .size = 0.16f, .endSize = 0.5f, .speed = 1.8f,
                    .lifetime = 0.35f, .burst = 7, .seed = 19}});
    });
    Prefabs::Register(Settings::SnakeHitWaterPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0x6cc6ff, 0.9f), .size = 0.12f, .endSize = 0.6f,
                    .speed = 2.4f, .lifetime = 0.7f, .gravity = 0.6f, .arc = 120, .burst = 18, .seed = 23},
                   {.sprite = SnakeArt::Ring(), .color = Color::Hex(0xbfe9ff, 0.8f), .size = 0.3f, .endSize = 3,
                    .speed = 0, .lifetime = 0.6f, .burst = 1}});
    });
    Prefabs::Register(Settings::SnakeHitMonsterPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = Sparkle(), .color = Color::Hex(0xff5a4e), .size = 0.2f, .endSize = 0.5f, .speed = 2,
                    .lifetime = 0.5f, .burst = 16, .seed = 29},
                   {.sprite = SnakeArt::Ring(), .color = Color(1, 1, 1, 0.9f), .size = 0.2f, .endSize = 4, .speed = 0,
                    .lifetime = 0.3f, .burst = 1}});
    });
    Prefabs::Register("DiedSnake", BuildDiedSnake);

    Prefabs::Register(kSprintSparkle, [](GameObject& root) {
        BuildSprintEffect(root, {.sprite = Sparkle(), .color = Color::Hex(0xfff6c2), .size = 0.14f, .endSize = 0.3f,
                                 .speed = 0.7f, .lifetime = 0.45f, .arc = 40, .rate = 30, .seed = 31});
    });
    Prefabs::Register(kSprintBubble, [](GameObject& root) {
        BuildSprintEffect(root, {.sprite = SnakeArt::Ring(), .color = Color::Hex(0xa9e4ff, 0.8f), .size = 0.12f,
                                 .endSize = 0.5f, .speed = 0.6f, .lifetime = 0.6f, .arc = 50, .rate = 20, .seed = 37});
    });
    Prefabs::Register(kSprintFlame, [](GameObject& root) {
        BuildSprintEffect(root, {.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0xff8a2b, 0.9f), .size = 0.22f,
                                 .endSize = 0.2f, .speed = 0.9f, .lifetime = 0.4f, .arc = 30, .rate = 40, .seed = 41});
    });
}

} // namespace qt
