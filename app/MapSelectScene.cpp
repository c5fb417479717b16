/*
 * Builds the level map as two layers that must stay aligned: sprites in world space (ground,
 * trail, scenery, gates, level buttons) and text labels on the content of a full-screen scroll
 * view. Measure fixes one Geometry from the level count and the camera's distance, and the
 * builders place things through it, so a label and the button under it move together while
 * scrolling. Build creates the camera and scroll view first, because the geometry and the buttons
 * depend on them, then hands objects to the controller and ends with the fixed bars.
 * RegisterPrefabs supplies the effects whose names Build gives the controller.
 */
#include "app/MapSelectScene.h"

#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "app/prefabs/PrefabParts.h"
#include "app/prefabs/ParticleRecipe.h"
#include "app/prefabs/SnakeArt.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/CameraMovement.h"
#include "meta/EnergyDisplay.h"
#include "meta/MapSelectionController.h"
#include "meta/NonCanvasButton.h"
#include "meta/PopupFinishLevelController.h"
#include "meta/PopupManager.h"
#include "presentation/PressFeedback.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace qt {

namespace {
using W = PopupWidgets;

// The trail: level 1 at the bottom, each level a step up, winding left and right.
constexpr float Spacing = 1.45f;   // world units between one level and the next
constexpr float GateGap = 2.6f;    // extra room for a chapter gate
constexpr float Amplitude = 1.55f; // how far the trail swings to either side
// A full swing left and right takes 2π / 0.8, or about 7.9 levels, so the pattern does not repeat
// exactly from one swing to the next.
constexpr float Wave = 0.8f;       // radians of swing per level
constexpr float BottomView = 4.3f; // the camera's centre above level 1 at the map's bottom
constexpr float TopView = 3.4f;    // ... and above the last level at its top
constexpr float Tile = 3;          // a ground tile's side
constexpr float DotStep = 0.27f;   // between two dots of the trail
constexpr float ButtonRadius = 0.55f;

// Index 0 belongs to chapter 1. RegisterPrefabs and Build both read the names from here, so the
// names registered and the names the controller receives cannot drift apart.
const char* const Templates[] = {"Chapter1UnlockEffect", "Chapter2UnlockEffect", "Chapter3UnlockEffect"};
constexpr const char* StarEffect = "StarMapSelectionEffect";

/// What a chapter region looks like.
struct ChapterLook {
    // Sprites are looked up by fixed names within this sheet, so a new chapter's sheet needs the
    // same set: ground, path_dot, tree, bush, rock, flower, button and button_pressed, plus fence
    // and banner if it is entered through a gate.
    const char* sheet;
    const char* title;
    // The accent tints the flying dots of the chapter's unlock effect; the first entry's ground
    // colour becomes the camera's background.
    Color ground, accent;
};
// Ordered by chapter, with chapter 1 at index 0. The titles are drawn on the gates, each gate
// showing the chapter it leads into.
const ChapterLook Looks[] = {
    {"Map/Chapter1", "第一章  春日草原", Color::Hex(0x9fd76a), Color::Hex(0xffe46b)},
    {"Map/Chapter2", "第二章  石板庭院", Color::Hex(0xd8c9a3), Color::Hex(0xffb347)},
    {"Map/Chapter3", "第三章  海边沙滩", Color::Hex(0xf1dfa8), Color::Hex(0x4fc3f7)},
};
// Chapters count from 1 and the table from 0, hence the subtraction. A chapter number outside 1 to
// 3 would read beyond the table, so a fourth chapter needs its own row first.
const ChapterLook& LookOf(int level) { return Looks[PopupFinishLevelController::ChapterOf(level) - 1]; }

/// Where a level sits, relative to level 1.
Vector2 TrailPoint(int level) {
    // Every gate below a level lifts it by one GateGap. If level 26 is the first of chapter 2, it
    // sits at 25 × 1.45 + 2.6 = 38.85, while level 25 sits at 34.8, which leaves 4.05 units for
    // the gate instead of the usual 1.45.
    const int chapter = PopupFinishLevelController::ChapterOf(level);
    return {Amplitude * std::sin((level - 1) * Wave), (level - 1) * Spacing + (chapter - 1) * GateGap};
}

/// The middle of the gate above the last level of a chapter.
float GateY(int lastLevel) { return (TrailPoint(lastLevel).y + TrailPoint(lastLevel + 1).y) / 2; }

/// A small deterministic scatter, so the map looks the same on every visit.
float Scatter(int seed) {
    // The fractional part of a large multiple of a sine looks random but depends on the seed
    // alone. Subtracting the floor, rather than truncating, keeps the result from going negative
    // when the sine is negative: -2.3 gives 0.7.
    const float v = std::sin(seed * 12.9898f + 78.233f) * 43758.5453f;
    return v - std::floor(v);
}


/// The map's geometry: the world offset of the trail and the scroll content that moves with it.
struct Geometry {
    // Added to every trail point. It is chosen in Measure so that the scroll position and the
    // camera's height agree, and it is the only link between trail coordinates and world
    // coordinates.
    float offset = 0;        // world y of level 1
    float contentHeight = 0; // canvas units
    float distance = 0;      // world units per canvas unit

    // Takes level numbers from 1. Use this rather than TrailPoint when placing something in the
    // scene, as TrailPoint leaves the offset out.
    Vector2 World(int level) const { return TrailPoint(level) + Vector2{0, offset}; }
    /// A world point as a position below the content's top centre, where a label drawn there
    /// stays on it while the map scrolls.
    Vector2 Content(Vector2 world) const {
        // With the content scrolled to its top, the camera stands at distance × ContentOrigin and
        // looks at the middle of the screen, half a screen below the content's top. A world point
        // at that height therefore comes out at -half, and higher points come out nearer to zero.
        const float half = Canvas::kReferenceResolution.y / 2;
        return {world.x / distance, world.y / distance - CameraMovement::ContentOrigin - half};
    }
};

// The distance must be nonzero, since it divides here and in Content. A level count of 0 is
// measured as if there were one level.
Geometry Measure(int levels, float distance) {
    Geometry g;
    g.distance = distance;
    // The camera's centre travels from 4.3 above level 1 to 3.4 above the last level. For ten
    // levels the top is 9 × 1.45 + 3.4 = 16.45. For one level the sum is only 3.4, so the maximum
    // lifts it to 4.3; top then equals bottom, and the content is exactly one screen high with
    // nothing to scroll.
    const float bottom = BottomView, top = std::max(bottom, TrailPoint(std::max(levels, 1)).y + TopView);
    // The scrollable part is the content's height minus one screen, so the camera's travel in
    // canvas units is added to the height of a screen.
    g.contentHeight = (top - bottom) / distance + Canvas::kReferenceResolution.y;
    // The content's top (anchored y 0) shows the camera at -distance × (0 - ContentOrigin).
    g.offset = distance * CameraMovement::ContentOrigin - top;
    return g;
}

// --- the world ----------------------------------------------------------------------------------

void BuildGround(const Geometry& g, int levels) {
    Transform* ground = GameObject::Create("Ground")->transform();
    // The ground reaches 8 units beyond the first and the last level, so that the screen stays
    // covered when the camera is at either end of its travel.
    const float from = g.offset - 8, to = g.World(std::max(levels, 1)).y + 8;
    for (float y = from; y < to; y += Tile) {
        // A region runs up to its gate.
        int chapter = 1;
        // The tile's centre decides its chapter, so a tile that straddles a gate belongs wholly to
        // one side. The level count is tested first because a gate exists only when a level
        // follows it; without that test the ground would change its look with no gate to explain
        // it.
        if (levels > Settings::Chapter2Level && y + Tile / 2 > g.offset + GateY(Settings::Chapter2Level)) chapter = 2;
        // Runs after the chapter 2 test and overrides it, as a tile above the second gate is above
        // the first one too.
        if (levels > Settings::Chapter3Level && y + Tile / 2 > g.offset + GateY(Settings::Chapter3Level)) chapter = 3;
        auto tile = Resources::LoadSprite(Looks[chapter - 1].sheet, "ground");
        // Three columns of 3 units centred on x = 0 cover 9 units across. The slight enlargement
        // makes neighbours overlap, which hides hairline seams between them.
        for (int column = -1; column <= 1; ++column)
            PrefabParts::PlaceSprite("GroundTile", ground, {column * Tile, y + Tile / 2}, tile, "Background")
                ->transform()
                ->SetLocalScale(1.01f);
    }
}

void BuildTrail(const Geometry& g, int levels) {
    Transform* trail = GameObject::Create("Trail")->transform();
    // Stops one short of the last level, because each pass joins a level to the one above it. With
    // zero or one level no dots are drawn.
    for (int level = 1; level < levels; ++level) {
        const Vector2 a = g.World(level), b = g.World(level + 1);
        // The dots take the look of the level they lead to, so the stretch across a gate already
        // wears the next chapter's style.
        auto dot = Resources::LoadSprite(LookOf(level + 1).sheet, "path_dot");
        const float length = Vector2::Distance(a, b);
        // Dots start 0.65 from the lower button's centre and end at least 0.6 before the upper
        // one's, which keeps them clear of both faces. Levels 1 and 2 are about 1.83 apart, so the
        // dots fall at 0.65, 0.92 and 1.19; the next, at 1.46, would pass the limit of 1.23.
        for (float along = ButtonRadius + 0.1f; along < length - ButtonRadius - 0.05f; along += DotStep)
            PrefabParts::PlaceSprite("TrailDot", trail, a + (b - a) * (along / length), dot, "Default");
    }
}

/// Trees, bushes, rocks and flowers beside the trail, on the side it swings away from.
void BuildScenery(const Geometry& g, int levels) {
    Transform* scenery = GameObject::Create("Scenery")->transform();
    const char* kinds[] = {"tree", "bush", "tree", "rock", "flower"};
    for (int level = 1; level <= levels; ++level) {
        const Vector2 at = g.World(level);
        // A level right of the middle gets its scenery on the left and the other way round. Level
        // 1 stands at x = 0 and counts as left, so its scenery goes to the right.
        const float side = at.x > 0 ? -1.0f : 1.0f;
        for (int k = 0; k < 2; ++k) {
            // Fixed seeds per level and slot keep the scenery in place between visits. Changing
            // the factors rearranges the whole map.
            const int seed = level * 7 + k;
            // Trees are listed twice and so come up about twice as often as the others. The
            // remainder keeps the index in the table should the product ever reach 5.
            const char* kind = kinds[static_cast<int>(Scatter(seed) * 5) % 5];
            // The distance from the middle lies between 2.5 and 3.4. The two pieces stand 0.4
            // below and 0.4 above the level's height, each raised by up to 0.3, so they keep at
            // least half a unit between them vertically.
            const Vector2 place{side * (2.5f + Scatter(seed + 1) * 0.9f), at.y + (k - 0.5f) * 0.8f + Scatter(seed + 2) * 0.3f};
            // Lower things are nearer: drawn over what stands behind them.
            const int order = -static_cast<int>(place.y * 10);
            PrefabParts::PlaceSprite(kind, scenery, place, Resources::LoadSprite(LookOf(level).sheet, kind), "Default", order);
        }
        // A flower now and then on the near side.
        if (Scatter(level * 3) > 0.5f)
            PrefabParts::PlaceSprite("flower", scenery, {at.x - side * 1.0f, at.y - 0.6f}, Resources::LoadSprite(LookOf(level).sheet, "flower"),
                      "Default", 0);
    }
}

/// A chapter's gate: a fence across the map, the next chapter's banner, and the padlock button
/// that unlocks it for coins, with its price.
struct Gate {
    // Both objects go back to Build, which passes them to the controller. They are separate
    // because the lock is a world sprite and its price is a label on the scroll content.
    GameObject* button;
    GameObject* price;
};
Gate BuildGate(const Geometry& g, int lastLevel, Transform* content, std::function<void()> unlock) {
    // The content must already hang under its scroll view, as the result is dereferenced without a
    // test.
    GameObject* scroll = content->GetComponentInParent<ScrollRect>()->gameObject();
    const int next = PopupFinishLevelController::ChapterOf(lastLevel + 1);
    const float y = g.offset + GateY(lastLevel);
    Transform* gate = GameObject::Create("Gate" + std::to_string(next))->transform();
    auto fence = Resources::LoadSprite(Looks[next - 1].sheet, "fence");
    // Six fence pieces at ±1.1, ±2.2 and ±3.3; the middle one is left out to make a gap for the
    // trail.
    for (int column = -3; column <= 3; ++column)
        if (column != 0) PrefabParts::PlaceSprite("Fence", gate, {column * 1.1f, y - 0.15f}, fence, "Default", 1);
    PrefabParts::PlaceSprite("Banner", gate, {0, y + 0.35f}, Resources::LoadSprite(Looks[next - 1].sheet, "banner"), "Default", 2);
    // The banner is a sprite in the world and its title a canvas label, so the title's position
    // goes through Content to land on the banner.
    UiLabel::Add("ChapterTitle" + std::to_string(next), content, {0.5f, 1}, g.Content({0, y + 0.42f}), {420, 60},
                 Looks[next - 1].title, 34);

    // The lock is placed with no parent, unlike the fence and the banner, so it does not depend on
    // the gate object when it is shown or hidden.
    SpriteRenderer* lock = PrefabParts::PlaceSprite("UnlockChapter" + std::to_string(next), nullptr, {2.45f, y + 0.2f},
                                     Resources::LoadSprite("Map/Common", "unlock"), "Level", 10);
    lock->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1.1f, 1.1f});
    auto* button = lock->gameObject()->AddComponent<NonCanvasButton>();
    // Enabled and disabled share one picture, so the lock keeps its look in either state.
    button->defaultSprite = button->disableSprite = lock->sprite();
    // The scroll view covers the whole screen and therefore this sprite too; the button is told
    // which object that is.
    button->passThrough = Ref<GameObject>(scroll);
    button->highlightSprite = Resources::LoadSprite("Map/Common", "unlock_pressed");
    button->onButtonPress.AddListener(std::move(unlock));
    // Each direction takes 0.7 seconds, so the lock swells and shrinks once every 1.4 seconds,
    // without end.
    TweenExt::DOScale(lock->transform(), 1.06f, 0.7f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    Text* price = UiLabel::Add("UnlockPrice" + std::to_string(next), content, {0.5f, 1}, g.Content({2.45f, y - 0.42f}),
                               {160, 40}, std::to_string(Settings::UnlockChapterPrice), 28);
    return {lock->gameObject(), price->gameObject()};
}

GameObject* BuildLevelButton(const Geometry& g, int level, Transform* content) {
    const ChapterLook& look = LookOf(level);
    GameObject* root = GameObject::Create("Level" + std::to_string(level));
    root->transform()->SetPosition(g.World(level));

    // Made without a sprite, because the three state pictures are loaded just below. The stars and
    // friend pictures become children of this face, not of the root, under names taken from
    // Settings; code that searches by those names depends on this layout.
    SpriteRenderer* face = PrefabParts::PlaceSprite(Settings::MapButton, root->transform(), g.World(level), nullptr, "Level", 5);
    face->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1.1f, 1.1f});
    auto* button = face->gameObject()->AddComponent<NonCanvasButton>();
    button->defaultSprite = Resources::LoadSprite(look.sheet, "button");
    button->highlightSprite = Resources::LoadSprite(look.sheet, "button_pressed");
    button->disableSprite = Resources::LoadSprite("Map/Common", "button_locked");
    button->passThrough = Ref<GameObject>(content->GetComponentInParent<ScrollRect>()->gameObject());
    // Each button starts out looking locked. Which levels are open is not decided here but left to
    // the controller, which receives the buttons from Build.
    face->SetSprite(button->disableSprite);
    // The level is captured by value, so each button keeps its own number. The popup manager is
    // looked up at the press, so it need not exist while the map is being built.
    button->onButtonPress.AddListener([level] { PopupManager::Instance()->OpenPopupPlayLevel(level); });

    // Three star slots in an arc over the button, the middle one higher.
    const char* stars[] = {Settings::MapStar1, Settings::MapStar2, Settings::MapStar3};
    const Vector2 starAt[] = {{-0.42f, 0.5f}, {0, 0.64f}, {0.42f, 0.5f}};
    auto slot = Resources::LoadSprite("Map/Common", "star_slot");
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* star = PrefabParts::PlaceSprite(stars[i], face->transform(), g.World(level) + starAt[i], slot, "Level", 7);
        // The outer stars lean away from the middle one: 14, 0 and -14 degrees from left to right.
        star->transform()->SetAngle((1 - i) * 14.0f);
    }
    // Friends who reached this level, shown by the online client.
    const char* friends[] = {Settings::MapFriend1, Settings::MapFriend2, Settings::MapFriend3};
    const Vector2 friendAt[] = {{0.72f, -0.05f}, {0.9f, -0.42f}, {0.56f, -0.62f}};
    auto avatar = Resources::LoadSprite("Map/Common", "avatar");
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* friendFace =
            PrefabParts::PlaceSprite(friends[i], face->transform(), g.World(level) + friendAt[i], avatar, "Level", 8);
        // Large enough to tell a friend's picture apart at the map's scale.
        friendFace->transform()->SetLocalScale(1.8f);
        // Hidden from the start, so a map without friend data shows no empty faces.
        friendFace->gameObject()->SetActive(false);
    }

    // The number is a canvas label on the scroll content, not a child of the button, so hiding or
    // moving the button does not take the number along.
    UiLabel::Add("LevelNumber" + std::to_string(level), content, {0.5f, 1}, g.Content(g.World(level) + Vector2{0, 0.09f}),
                 {110, 60}, std::to_string(level), 40);
    return root;
}

// --- the screen's bars ----------------------------------------------------------------------------

/// A pill with an icon on its left and a number: coins, stars, energy.
Text* Counter(const std::string& name, Transform* bar, Vector2 at, float width, const char* sheet, const char* icon,
              const char* valueName) {
    // A sliced image without a fixed aspect stretches to the requested width while its rounded
    // ends keep their shape.
    UIImage* pill = W::Image(name, bar, {0, 0.5f}, at, {width, 64}, W::Art("UI/Menu", "pill"));
    pill->type = ImageType::Sliced;
    pill->preserveAspect = false;
    W::Image("Icon", pill->transform(), {0, 0.5f}, {14, 2}, {72, 72}, W::Art(sheet, icon));
    // The label must stay a direct child of the pill: BuildBars gets from the coin label back to
    // its pill through the parent. The 90 units taken off the width leave room for the icon.
    return UiLabel::Add(valueName, pill->transform(), {0.5f, 0.5f}, {6, 2}, {width - 90, 50}, "0", 32);
}

void BuildBars(MapSelectionController* map) {
    Ref<MapSelectionController> controller(map);
    // Turns a controller method into a button handler. The handler keeps its own copy of the
    // reference and tests it on each press, so a press after the controller is gone does nothing.
    auto call = [controller](void (MapSelectionController::*method)()) {
        return [controller, method] {
            if (controller) (controller.get()->*method)();
        };
    };
    Transform* hud = Canvas::Create("MapHud", 20)->transform();

    // Top: energy with its countdown, coins, stars, settings.
    RectTransform* top = RectTransform::Create("TopBar", hud, {0.5f, 1}, {0, -70}, {750, 140});
    top->gameObject()->AddComponent<UIImage>()->SetColor(Color(0.1f, 0.18f, 0.05f, 0.28f));
    // The strip is only a backdrop; without this it would catch the drags and taps meant for the
    // map behind it.
    top->gameObject()->GetComponent<UIImage>()->raycastTarget = false;
    UIImage* energy = W::Image("EnergyCounter", top->transform(), {0, 0.5f}, {112, 8}, {184, 64}, W::Art("UI/Menu", "pill"));
    energy->type = ImageType::Sliced;
    energy->preserveAspect = false;
    // The whole pill acts as a button, so its image has to receive presses.
    energy->raycastTarget = true;
    W::Image("Icon", energy->transform(), {0, 0.5f}, {12, 2}, {54, 66}, W::Art("Map/Common", "energy"));
    UiLabel::Add(Settings::CurrentEnergy, energy->transform(), {0.5f, 0.5f}, {-6, 2}, {80, 50}, "10", 34);
    // The time to the next unit, on a tab under the counter.
    UIImage* tab = W::Image("EnergyTab", energy->transform(), {0.5f, 0}, {0, -16}, {150, 40}, W::Art("UI/Menu", "pill"));
    tab->type = ImageType::Sliced;
    tab->preserveAspect = false;
    UiLabel::Add(Settings::EnergyTime, tab->transform(), {0.5f, 0.5f}, {0, 1}, {140, 34}, "", 24);
    // Added after the two labels named by CurrentEnergy and EnergyTime, so both already exist
    // beneath the pill.
    energy->gameObject()->AddComponent<EnergyDisplay>();
    energy->gameObject()->AddComponent<Button>()->onClick.AddListener(call(&MapSelectionController::OpenPopupSuggestEnergy));
    energy->gameObject()->AddComponent<PressFeedback>();
    W::Image("Plus", energy->transform(), {1, 0.5f}, {-28, 0}, {44, 44}, W::Art("UI/Popup", "icon_plus"));

    Text* coins = Counter("CoinCounter", top->transform(), {326, 8}, 200, "UI/Menu", "coin", Settings::ScoinValue);
    map->coinText = Ref<Text>(coins);
    // Counter returns the number, while the press belongs on the pill around it.
    UIImage* coinPill = coins->transform()->parent()->gameObject()->GetComponent<UIImage>();
    coinPill->raycastTarget = true;
    coinPill->gameObject()->AddComponent<Button>()->onClick.AddListener(call(&MapSelectionController::OpenPopupSuggestCoin));
    coinPill->gameObject()->AddComponent<PressFeedback>();
    W::Image("Plus", coinPill->transform(), {1, 0.5f}, {-28, 0}, {44, 44}, W::Art("UI/Popup", "icon_plus"));
    Counter("StarCounter", top->transform(), {524, 8}, 150, "Map/Common", "star", Settings::AllStarValue);
    W::RoundButton("SettingButton", top->transform(), {1, 0.5f}, {-60, 8}, 96, "round_button", "UI/Popup", "icon_gear",
                   call(&MapSelectionController::OpenSetting));

    // Bottom: skins, statistics, leaderboard.
    RectTransform* bottom = RectTransform::Create("BottomBar", hud, {0.5f, 0}, {0, 84}, {750, 150});
    struct Entry {
        const char* name;
        const char* sheet;
        const char* icon;
        // A pointer to the controller's method, so that one loop can build all the buttons; call
        // turns it into a handler.
        void (MapSelectionController::*action)();
        float x;
    };
    const Entry entries[] = {
        {"SkinButton", "Snake/Skin0", "dau", &MapSelectionController::OpenPopupShowSkin, -250},
        {"StatsButton", "Map/Common", "icon_stats", &MapSelectionController::OpenPopupStats, 250},
        {"LeaderboardButton", "UI/Menu", "trophy", &MapSelectionController::ShowScoresLeaderboard, 130},
    };
    for (const Entry& e : entries)
        W::RoundButton(e.name, bottom->transform(), {0.5f, 0.5f}, {e.x, 0}, 110, "round_button", e.sheet, e.icon, call(e.action));
}
} // namespace

void MapSelectScene::RegisterPrefabs() {
    // The first layer throws 14 dots outwards, while the second is a single ring that stays in
    // place and grows. The fixed seed makes the dots scatter alike each time.
    Prefabs::Register(StarEffect, [](GameObject& root) {
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0xffd84a), .size = 0.16f, .endSize = 0.4f,
                    .speed = 1.8f, .lifetime = 0.6f, .burst = 14, .seed = 101},
                   {.sprite = SnakeArt::Ring(), .color = Color::Hex(0xfff3b0, 0.9f), .size = 0.3f, .endSize = 2.6f,
                    .speed = 0, .lifetime = 0.45f, .burst = 1}});
    });
    for (int chapter = 0; chapter < 3; ++chapter) {
        // Copied because the builder outlives this pass of the loop. The chapter is captured as
        // well, and gives each chapter its own seeds, 111 to 113 and 121 to 123.
        const Color accent = Looks[chapter].accent;
        Prefabs::Register(Templates[chapter], [accent, chapter](GameObject& root) {
            ParticleRecipe::BuildBurstEffect(
                root, {{.sprite = SnakeArt::Ring(), .color = Color(1, 1, 1, 0.9f), .size = 0.4f, .endSize = 4,
                        .speed = 0, .lifetime = 0.6f, .burst = 1},
                       {.sprite = SnakeArt::SoftDot(), .color = accent, .size = 0.2f, .endSize = 0.3f, .speed = 2.4f,
                        .lifetime = 0.8f, .gravity = 0.6f, .burst = 24, .seed = static_cast<std::uint32_t>(111 + chapter)},
                       {.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0xffffff), .size = 0.12f, .endSize = 0.2f,
                        .speed = 1.4f, .lifetime = 0.7f, .burst = 12, .seed = static_cast<std::uint32_t>(121 + chapter)}});
        });
    }
}

void MapSelectScene::Build(const std::vector<int>& shipped) {
    // Counts the unbroken run from level 1, so the list has to be in ascending order: 1, 2, 3, 5
    // gives three levels, and an empty list or one that starts at 2 gives none.
    int levels = 0;
    while (levels < static_cast<int>(shipped.size()) && shipped[levels] == levels + 1) ++levels;

    auto* map = GameObject::Create("MapSelectionController")->AddComponent<MapSelectionController>();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* movement = cameraObject->AddComponent<CameraMovement>();
    // The camera movement has to exist by now, as its distance sets the scale of the whole map.
    const Geometry g = Measure(levels, movement->distance);
    // One canvas unit of scroll moves the world by one screen pixel.
    camera->orthographicSize = Canvas::kReferenceResolution.y / 2 * movement->distance;
    camera->backgroundColor = Looks[0].ground;

    // The scroll view over the whole screen; the labels on the world's buttons ride on its content.
    Transform* canvas = Canvas::Create("MapCanvas", 5)->transform();
    // Created before the gates and level buttons, which look up from the content to find it.
    ScrollRect* scroll = ScrollRect::Create("MapScroll", canvas);
    scroll->GetComponent<RectTransform>()->FillParent();
    scroll->horizontal = false;
    // Clamping stops the content at its ends, which in turn keeps the camera within the range laid
    // out in Measure.
    scroll->movementType = MovementType::Clamped;
    RectTransform* content = scroll->content.get();
    content->SetSizeWithCurrentAnchors(1, g.contentHeight);
    content->SetAnchoredPosition({0, g.contentHeight - Canvas::kReferenceResolution.y}); // the map's bottom
    movement->container = Ref<RectTransform>(content);
    map->mapContentPanel = Ref<RectTransform>(content);
    map->mapScroll = Ref<ScrollRect>(scroll);

    BuildGround(g, levels);
    BuildTrail(g, levels);
    BuildScenery(g, levels);
    // Buttons are added in level order, so level n is found at index n - 1 of the list.
    for (int level = 1; level <= levels; ++level)
        map->_mapsBtnList.emplace_back(BuildLevelButton(g, level, content->transform()));
    Ref<MapSelectionController> controller(map);
    // A gate needs a level beyond it. If the map ends at or before this level, no gate is built
    // and the controller's two references stay unset.
    if (levels > Settings::Chapter2Level) {
        const Gate gate = BuildGate(g, Settings::Chapter2Level, content->transform(), [controller] {
            if (controller) controller->UnlockChapter2();
        });
        map->unlockChapter2 = Ref<GameObject>(gate.button);
        map->unlockChapter2Price = Ref<GameObject>(gate.price);
    }
    if (levels > Settings::Chapter3Level) {
        const Gate gate = BuildGate(g, Settings::Chapter3Level, content->transform(), [controller] {
            if (controller) controller->UnlockChapter3();
        });
        map->unlockChapter3 = Ref<GameObject>(gate.button);
        map->unlockChapter3Price = Ref<GameObject>(gate.price);
    }

    map->starUI = Resources::LoadSprite("Map/Common", "star");
    // Effects are handed over by name, so RegisterPrefabs must have run before one of them is
    // created.
    map->starMapSelectionEffect = StarEffect;
    map->chapter1UnlockPref = Templates[0];
    map->chapter2UnlockPref = Templates[1];
    map->chapter3UnlockPref = Templates[2];
    BuildBars(map);
}

} // namespace qt
