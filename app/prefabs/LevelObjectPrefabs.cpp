/*
 * Builds the objects of a level from components, child pictures, tweens and particles, and
 * registers the builders by name. A builder receives an empty root and gives it what the object
 * needs: usually a tag, a trigger and a controller, with the picture on a child so that the root's
 * own transform stays free. Small helpers at the top supply the parts that several builders share.
 * What depends on the level being played is only prepared here: HeadingLook and ChapterLook
 * receive their parts and sprites now and apply them later, in Start.
 */
#include "app/prefabs/LevelObjectPrefabs.h"

#include "app/prefabs/ChapterLook.h"
#include "app/prefabs/HeadingLook.h"
#include "app/prefabs/LevelArt.h"
#include "app/prefabs/ParticleRecipe.h"
#include "app/prefabs/PrefabParts.h"
#include "app/prefabs/SnakeArt.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "level/DiamondController.h"
#include "level/FoodController.h"
#include "level/HelmetController.h"
#include "level/ReverseFoodController.h"
#include "level/ReverseSymbolController.h"
#include "level/StarController.h"
#include "level/StarEffect.h"
#include "level/StarFragmentController.h"
#include "level/StarFragmentEffect.h"
#include "play/InOutSprite.h"
#include "play/SurvivalFoodController.h"
#include "snake/EndPointController.h"
#include "snake/FemaleStartPointController.h"
#include "snake/StartPointController.h"

#include <algorithm>
#include <memory>
#include <string>

namespace qt {

namespace {

constexpr const char* kLevelLayer = "Level";
constexpr const char* kEffectLayer = "Effect";
constexpr const char* kProps = "Level/Props";

// Trigger sizes. The head's trigger has radius 0.1 and starts 0.3 from the start point's centre,
// so the start point's must reach past 0.2 to hold it; a pickup's is kept within its own cell.
constexpr float kStartRadius = 0.22f;
constexpr float kPickupRadius = 0.12f;
// Shared by the pickup and its flying copy, so that the fragment keeps its size when it takes off;
// the HUD icon uses 0.4 of it.
constexpr float kFragmentScale = 1.5f;

std::shared_ptr<Sprite> Prop(const char* name) { return Resources::LoadSprite(kProps, name); }
std::shared_ptr<Sprite> Sparkle() { return Prop("sparkle"); }

/// A pickup's picture on a child, so that its idle motion and the eat animation (which scales the
/// root) do not fight.
GameObject* AddPickupLook(GameObject& root, std::shared_ptr<Sprite> sprite, int order = 2) {
    GameObject* look = PrefabParts::Child(root, "Sprite");
    PrefabParts::AddSprite(*look, std::move(sprite), kLevelLayer, order);
    return look;
}

/// A gentle pulse that makes the pickups read as collectable.
void Pulse(GameObject* look, float scale, float seconds) {
    // The target is an absolute scale, not a factor, so a look with a scale of its own must have
    // it set first and pass a target multiplied by it. The yoyo loop runs there and back without
    // end: with 0.6 seconds one full beat takes 1.2 seconds.
    TweenExt::DOScale(look->transform(), scale, seconds)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

CircleCollider2D* AddTrigger(GameObject& object, float radius) {
    auto* collider = object.AddComponent<CircleCollider2D>();
    collider->SetRadius(radius);
    return collider;
}

// The position of the name in the list of layers. The name must be in that list: for an unknown
// one the result is the number of layers, one past the last valid index.
int SortingLayerIndex(const std::string& name) {
    const auto& layers = SortingLayer::layers();
    return static_cast<int>(std::find(layers.begin(), layers.end(), name) - layers.begin());
}

// --- start and end points -------------------------------------------------------------------------

void BuildStartPoint(GameObject& root) {
    root.tag = Settings::StartPointTag;
    AddTrigger(root, kStartRadius);
    root.AddComponent<StartPointController>();
    GameObject* burrow = PrefabParts::Child(root, "Sprite");
    PrefabParts::AddSprite(*burrow, Prop("start"), kLevelLayer, 0);
    // The lid closes over the burrow once the snake is out.
    GameObject* cover = PrefabParts::Child(root, Settings::StartPointCover);
    PrefabParts::AddSprite(*cover, Prop("start_cover"), kLevelLayer, 1);
    cover->SetActive(false);
    // Burrow and lid turn together, so the lid still fits when it is shown. The offset stays 0,
    // which keeps both on the root's centre, and the root itself is not turned.
    root.AddComponent<HeadingLook>()->parts = {Ref<Transform>(burrow->transform()), Ref<Transform>(cover->transform())};
}

/// The companion's start point: a rosy burrow with its lid, and a box trigger behind it.
void BuildFemaleStartPoint(GameObject& root) {
    root.tag = Settings::FemaleStartPointTag;
    // The box is left at its default size and offset here, unlike the end point's, which is shaped
    // below.
    root.AddComponent<BoxCollider2D>();
    root.AddComponent<FemaleStartPointController>();
    // The same two drawings as the ordinary start point, tinted; both need the tint, or the lid
    // would not match its burrow.
    const Color rose = Color::Hex(0xffb8d8);
    GameObject* burrow = PrefabParts::Child(root, "Sprite");
    PrefabParts::AddSprite(*burrow, Prop("start"), kLevelLayer, 0, rose);
    GameObject* cover = PrefabParts::Child(root, Settings::StartPointCover);
    PrefabParts::AddSprite(*cover, Prop("start_cover"), kLevelLayer, 1, rose);
    cover->SetActive(false);
    root.AddComponent<HeadingLook>()->parts = {Ref<Transform>(burrow->transform()), Ref<Transform>(cover->transform())};
}

/// The cover's states: closed, lifting (0.5 s), open; "Reset" closes it from any state.
std::shared_ptr<const AnimatorController> EndPointCoverController() {
    // Built on the first call and shared by the end points. It is const from then on, so a change
    // for a single end point has to be made on its Animator.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("EndPointCover");
        // The destroy trigger leads out of "Closed" only, so it has no transition to take while
        // the lid is lifting or already gone. The reset has one from any state, which lets a
        // restart interrupt the lifting.
        c->AddState("Closed", 1, true)
            .AddState("Opening", 0.5f, false, "Open")
            .AddState("Open", 1, true)
            .AddTriggerTransition("Closed", "Opening", Settings::DestroyEndPointCoverTrigger)
            .AddAnyStateTriggerTransition("Closed", Settings::ResetEndPointCoverTrigger);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

void BuildEndPoint(GameObject& root) {
    root.tag = Settings::EndPointTag;
    PrefabParts::AddSprite(root, Prop("end"), kLevelLayer, 0);
    // The controller reshapes the box each frame by the stars held; this is its closed shape.
    auto* box = root.AddComponent<BoxCollider2D>();
    // With the size on the next line the box spans x from -0.15 to 0.35 and y from -0.3 to 0.3
    // around the root, so it reaches further to the right than to the left.
    box->SetOffset({0.1f, 0});
    box->SetSize({0.5f, 0.6f});
    auto* endPoint = root.AddComponent<EndPointController>();

    GameObject* cover = PrefabParts::Child(root, Settings::EndPointCover);
    SpriteRenderer* lid = PrefabParts::AddSprite(*cover, Prop("end_cover"), kLevelLayer, 1);
    auto* animator = cover->AddComponent<Animator>(EndPointCoverController());
    // The handler holds a Ref instead of the raw pointer and tests it first, because it may be
    // called when the lid is already gone.
    animator->onStateEnter.Add([lid = Ref<SpriteRenderer>(lid)](const std::string& state) {
        if (!lid) return;
        Transform* t = lid->transform();
        // Tweens of the previous state must end first: after a reset in mid-lift they would go on
        // growing and fading a lid that has just been closed. The scale tween belongs to the
        // transform and the fade to the renderer, hence two calls.
        Tweens::Kill(t);
        Tweens::Kill(lid.get());
        if (state == "Opening") {
            // Both tweens last 0.5 seconds, as long as the "Opening" state; change the three
            // together. OutBack swings a little past 1.35 before it settles there.
            TweenExt::DOScale(t, 1.35f, 0.5f)->SetEase(Ease::OutBack);
            TweenExt::DOFade(lid.get(), 0, 0.5f);
        } else {
            // "Closed" and "Open" are set at once. For "Open" this repeats the values the lifting
            // was heading for, scale 1.35 and alpha 0, since its tweens may have been killed just
            // short of them.
            t->SetLocalScale(state == "Closed" ? 1.0f : 1.35f);
            lid->SetAlpha(state == "Closed" ? 1.0f : 0.0f);
        }
    });

    // Closed: a slow red warning pulse. Open: golden sparkles rising from the hole.
    GameObject* closeFx = PrefabParts::Child(root, "CloseFx");
    // A ring appears every 1.25 seconds (rate 0.8) and lives 1.2, so one has faded before the next
    // begins. Speed 0 keeps it in place.
    ParticleRecipe{.sprite = SnakeArt::Ring(), .color = Color::Hex(0xff6b5a, 0.5f), .size = 0.4f, .endSize = 1.5f,
                   .speed = 0, .lifetime = 1.2f, .rate = 0.8f, .seed = 43}
        .AddTo(*closeFx);
    GameObject* openFx = PrefabParts::Child(root, "OpenFx");
    ParticleRecipe{.sprite = Sparkle(), .color = Color::Hex(0xffe27a), .size = 0.12f, .endSize = 0.4f, .speed = 0.45f,
                   .lifetime = 0.9f, .radius = 0.18f, .arc = 60, .rate = 12, .seed = 47}
        .AddTo(*openFx);
    // The cover starts closed, so only the warning pulse is active at first; the controller
    // receives both objects below.
    openFx->SetActive(false);
    endPoint->closeFx = Ref<GameObject>(closeFx);
    endPoint->openFx = Ref<GameObject>(openFx);

    GameObject* marker = PrefabParts::Child(root, "Mouth");
    PrefabParts::AddSprite(*marker, LevelArt::Chevron(), kLevelLayer, 2, Color::Hex(0xffd84a, 0.9f));
    auto* look = root.AddComponent<HeadingLook>();
    look->parts = {Ref<Transform>(marker->transform())};
    // At angle 0 the marker sits at (0, 0.33) from the centre; other headings carry it round to
    // their own side.
    look->offset = 0.33f;
}

// --- pickups --------------------------------------------------------------------------------------

void BuildFood(GameObject& root) {
    root.tag = Settings::FoodTag;
    GameObject* picture = AddPickupLook(root, Prop("food"));
    Pulse(picture, 1.08f, 0.6f);
    auto* look = root.AddComponent<ChapterLook>();
    // The picture's renderer is on the child, not on the root, so ChapterLook has to be given it
    // explicitly.
    look->renderer = Ref<SpriteRenderer>(picture->GetComponent<SpriteRenderer>());
    // The order is that of the chapters, because ChapterLook indexes the array with the chapter
    // minus 1. The first entry repeats the picture the food is built with.
    look->sprites = {Prop("food"), Prop("food_stone"), Prop("food_water")};
    AddTrigger(root, kPickupRadius);
    root.AddComponent<FoodController>();
}

/// A survival food: an apple that turns into a reverse food now and then.
void BuildSurvivalFood(GameObject& root) {
    // The tag is the ordinary food's, so a check by tag treats both alike. There is no ChapterLook
    // here: the controller is given the two pictures it needs instead.
    root.tag = Settings::FoodTag;
    Pulse(AddPickupLook(root, Prop("food")), 1.08f, 0.6f);
    AddTrigger(root, kPickupRadius);
    auto* food = root.AddComponent<SurvivalFoodController>();
    food->food = Prop("food");
    food->reverse = Prop("food_reverse");
}

void BuildReverseFood(GameObject& root) {
    root.tag = Settings::ReverseFoodTag;
    // A stronger and quicker beat than the ordinary food's (1.12 in 0.45 seconds against 1.08 in
    // 0.6) sets the two apart at a glance.
    Pulse(AddPickupLook(root, Prop("food_reverse")), 1.12f, 0.45f);
    AddTrigger(root, kPickupRadius);
    root.AddComponent<ReverseFoodController>();
}

void BuildStar(GameObject& root) {
    root.tag = Settings::StarTag;
    GameObject* look = AddPickupLook(root, Prop("star"));
    TweenExt::DORotate(look->transform(), 12, 0.8f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    // This is the other end of the swing. For it to run evenly from -12 to 12, the tween must take
    // its start angle on its first update, after this line has run.
    look->transform()->SetLocalAngle(-12);
    AddTrigger(root, kPickupRadius);
    root.AddComponent<StarController>();
}

void BuildStarFragment(GameObject& root) {
    root.tag = Settings::StarFragmentTag;
    // The fragment's drawing is small: shown half as big again, to read at a glance.
    GameObject* look = AddPickupLook(root, Prop("star_fragment"));
    look->transform()->SetLocalScale(kFragmentScale);
    // The look already stands at 1.5, so the target is 1.5 * 1.12 = 1.68; a plain 1.12 would make
    // the fragment shrink with every beat.
    Pulse(look, kFragmentScale * 1.12f, 0.5f);
    AddTrigger(root, kPickupRadius);
    root.AddComponent<StarFragmentController>();
}

void BuildHelmet(GameObject& root) {
    root.tag = Settings::HelmetTag;
    GameObject* look = AddPickupLook(root, Prop("helmet"));
    // Only the child bobs, by 0.04 units, so the trigger on the root stays where the helmet was
    // placed.
    TweenExt::DOLocalMove(look->transform(), {0, 0.04f}, 0.7f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    AddTrigger(root, kPickupRadius);
    root.AddComponent<HelmetController>();
}

void BuildDiamond(GameObject& root) {
    Pulse(AddPickupLook(root, LevelArt::Diamond()), 1.06f, 0.7f);
    AddTrigger(root, kPickupRadius);
    root.AddComponent<DiamondController>();
}

/// A counter-clockwise arrow, visible while taps turn left.
void BuildReverseSymbol(GameObject& root) {
    SpriteRenderer* arrow =
        PrefabParts::AddSprite(root, SnakeArt::TurnArrow(), kLevelLayer, 1, Color::Hex(0xc77dff, 0.85f));
    // The turn arrow is mirrored to show the opposite direction, which saves a second drawing.
    arrow->SetFlipX(true);
    // Only the picture is hidden. The object stays active, so its controller can run and show the
    // arrow later.
    arrow->SetEnabled(false);
    root.AddComponent<ReverseSymbolController>();
}

// --- effects flying to the HUD --------------------------------------------------------------------

/// Still, then one spin (the state "RotateStar", after which the flight starts).
std::shared_ptr<const AnimatorController> FlightController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("StarEffect");
        // "RotateStar" names both the trigger and the state. The state lasts 0.6 seconds, the same
        // as the spin tween started in BuildFlightLook, and then falls back to "Idle", ready for
        // another trigger.
        c->AddState("Idle", 1, true)
            .AddState("RotateStar", 0.6f, false, "Idle")
            .AddTriggerTransition("Idle", "RotateStar", "RotateStar");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

/// The picture, the spin and a sparkle trail; the effect's animation waits, disabled, for the rise.
void BuildFlightLook(GameObject& root, std::shared_ptr<Sprite> sprite) {
    root.tag = Settings::StarEffectTag;
    // This child has to be added before the trail: BuildStarFragmentEffect reaches it as child 0.
    GameObject* look = PrefabParts::Child(root, "Sprite");
    PrefabParts::AddSprite(*look, std::move(sprite), kEffectLayer, 5);
    auto* animator = root.AddComponent<Animator>(FlightController());
    animator->SetEnabled(false);
    animator->onStateEnter.Add([spin = Ref<Transform>(look->transform())](const std::string& state) {
        // FastBeyond360 makes this a full turn; taken as a plain target angle, 360 would be the
        // same as 0 and nothing would move.
        if (spin && state == "RotateStar") TweenExt::DORotate(spin.get(), 360, 0.6f, RotateMode::FastBeyond360);
    });
    // At 18 sparkles a second, each living 0.4 seconds, about seven are alive at a time, which
    // keeps the trail short.
    ParticleRecipe{.sprite = Sparkle(), .color = Color::Hex(0xfff0a0), .size = 0.1f, .endSize = 0.2f, .speed = 0.2f,
                   .lifetime = 0.4f, .rate = 18, .seed = 53}
        .AddTo(*PrefabParts::Child(root, "Trail"));
}

void BuildStarEffect(GameObject& root) {
    BuildFlightLook(root, Prop("star"));
    root.AddComponent<StarEffect>()->starSprite = Prop("star");
}

void BuildStarFragmentEffect(GameObject& root) {
    BuildFlightLook(root, Prop("star_fragment"));
    // Scales the picture only, to the size the pickup had on the board; the root and the sparkle
    // trail keep their own scale.
    root.transform()->GetChild(0)->SetLocalScale(kFragmentScale);
    root.AddComponent<StarFragmentEffect>();
}

/// One of the three fragments that merge into a star on the HUD.
void BuildStarFragmentIcon(GameObject& root) {
    PrefabParts::AddSprite(root, Prop("star_fragment"), kEffectLayer, 6);
    // The icon's picture is on the root itself, so the root is scaled, to 1.5 * 0.4 = 0.6. Its
    // order 6 puts it over the flying pictures, which have 5.
    root.transform()->SetLocalScale(kFragmentScale * 0.4f);
}

// --- level start and restart ----------------------------------------------------------------------

void BuildStartTransition(GameObject& root) {
    auto* iris = root.AddComponent<InOutSprite>();
    iris->SetSprite(LevelArt::Iris());
    iris->SetSortingLayerIndex(SortingLayerIndex("UI"));
    // High enough to cover the in-level backdrop and highlights, which use orders 0 to 11 in the
    // same layer.
    iris->SetOrderInLayer(100);
    iris->SetInnerSize(0.0f);
}

/// A ring and sparkles where the snake comes back; it removes itself.
void BuildResetEffect(GameObject& root) {
    ParticleRecipe{.sprite = SnakeArt::Ring(), .color = Color::Hex(0x9be7ff, 0.9f), .size = 0.3f, .endSize = 4,
                   .speed = 0, .lifetime = 0.6f, .burst = 1}
        .AddTo(*PrefabParts::Child(root, "Ring"));
    ParticleRecipe{.sprite = Sparkle(), .color = Color::Hex(0xe8fbff), .size = 0.14f, .endSize = 0.4f, .speed = 1.4f,
                   .lifetime = 0.5f, .burst = 12, .seed = 59}
        .AddTo(*PrefabParts::Child(root, "Sparkles"));
    // The delay of 1 second outlasts the ring (0.6) and the sparkles (0.5). A longer lifetime in
    // either recipe needs a longer delay, or the effect is cut off.
    Object::Destroy(&root, 1);
}

} // namespace

// The names are the keys to the templates, so a rename here must be matched wherever that name is
// used. The burst effects at the end take theirs from Settings.
void RegisterLevelObjectPrefabs() {
    Prefabs::Register("StartPoint", BuildStartPoint);
    Prefabs::Register("FemaleStartPoint", BuildFemaleStartPoint);
    Prefabs::Register("EndPoint", BuildEndPoint);
    Prefabs::Register("Food", BuildFood);
    Prefabs::Register("ReverseFood", BuildReverseFood);
    Prefabs::Register("SurvivalFood", BuildSurvivalFood);
    Prefabs::Register("Star", BuildStar);
    Prefabs::Register("StarFragment", BuildStarFragment);
    Prefabs::Register("Helmet", BuildHelmet);
    Prefabs::Register("Diamond", BuildDiamond);
    Prefabs::Register("ReverseSymbol", BuildReverseSymbol);
    Prefabs::Register("StarEffect", BuildStarEffect);
    Prefabs::Register("StarFragmentEffect", BuildStarFragmentEffect);
    Prefabs::Register("StarFragmentIcon", BuildStarFragmentIcon);
    Prefabs::Register("StartTransition", BuildStartTransition);
    Prefabs::Register("ResetEffect", BuildResetEffect);

    // Ten green dots with some gravity and five paler sparkles; the sparkles end first, after 0.35
    // seconds against 0.45.
    Prefabs::Register(Settings::FoodEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0x9be15d), .size = 0.12f, .endSize = 0.3f,
                    .speed = 1.2f, .lifetime = 0.45f, .gravity = 0.15f, .burst = 10, .seed = 61},
                   {.sprite = Sparkle(), .color = Color::Hex(0xfff3b0), .size = 0.12f, .endSize = 0.4f, .speed = 0.8f,
                    .lifetime = 0.35f, .burst = 5, .seed = 67}});
    });
    // One ring spreads while twelve dots fly out. The ring has speed 0, so it grows around the
    // spot where the food was.
    Prefabs::Register(Settings::ReverseFoodEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0xc77dff), .size = 0.14f, .endSize = 0.3f,
                    .speed = 1.3f, .lifetime = 0.5f, .burst = 12, .seed = 71},
                   {.sprite = SnakeArt::Ring(), .color = Color::Hex(0xe0b3ff, 0.8f), .size = 0.25f, .endSize = 3,
                    .speed = 0, .lifetime = 0.45f, .burst = 1}});
    });
    Prefabs::Register(Settings::StarParticleEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = Sparkle(), .color = Color::Hex(0xffd84a), .size = 0.18f, .endSize = 0.5f, .speed = 1.6f,
                    .lifetime = 0.6f, .burst = 16, .seed = 73},
                   {.sprite = SnakeArt::Ring(), .color = Color::Hex(0xfff3b0, 0.9f), .size = 0.3f, .endSize = 3,
                    .speed = 0, .lifetime = 0.5f, .burst = 1}});
    });
    // A smaller version of the star's burst: 9 sparkles of size 0.12 instead of 16 of 0.18, and no
    // ring.
    Prefabs::Register(Settings::StarFragmentParticleEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(root, {{.sprite = Sparkle(), .color = Color::Hex(0xffe88a), .size = 0.12f,
                                                 .endSize = 0.4f, .speed = 1.1f, .lifetime = 0.45f, .burst = 9,
                                                 .seed = 79}});
    });
    // Ring and sparkles end almost together, at 0.55 and 0.5 seconds.
    Prefabs::Register(Settings::ShieldParticleEffectPool, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::Ring(), .color = Color::Hex(0x7fd8ff, 0.9f), .size = 0.3f, .endSize = 3.2f,
                    .speed = 0, .lifetime = 0.55f, .burst = 1},
                   {.sprite = Sparkle(), .color = Color::Hex(0xbfe9ff), .size = 0.14f, .endSize = 0.4f, .speed = 1.3f,
                    .lifetime = 0.5f, .burst = 12, .seed = 83}});
    });
}

} // namespace qt
