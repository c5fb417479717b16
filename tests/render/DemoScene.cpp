/*
 * Builds a fixed demonstration scene in two passes: sprites, particles and an iris mesh in world
 * units first, then a canvas of UI in canvas units. The camera comes before the rest of the level
 * because its view rectangle sizes both the lawn and the iris, and the star comes before the
 * sparkles, which take its position. In the canvas pass the row template is registered and the
 * delegate set before the list loads, since the delegate asks for its row views by that template's
 * name. Objects worth checking are kept as plain pointers in the returned struct.
 */
#include "tests/render/DemoScene.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IScrollerDelegate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qt::test {

namespace {

// World units between neighbouring cell centres: cell (7, -9) lies at (2.1, -2.7).
constexpr float kCell = 0.3f;

// Makes a new object on every call, so names may repeat, as the walls do. The angle is in degrees,
// and the renderer is returned so that a caller can keep it.
SpriteRenderer* Place(const std::string& name, const std::string& sprite, Vector2 at, const char* layer, int order = 0,
                      float angle = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetAngle(angle);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Resources::LoadSprite(sprite));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

/// A cell centre of the level grid.
Vector2 Cell(int col, int row) { return {col * kCell, row * kCell}; }

/// A UI element at `position` (canvas units from the parent's centre) of `size`.
RectTransform* Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

UIImage* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector2 position, Vector2 size,
                 ImageType type = ImageType::Simple) {
    auto* image = Box(name, parent, position, size)->gameObject()->AddComponent<UIImage>();
    image->sprite = Resources::LoadSprite(sprite);
    image->type = type;
    return image;
}

// Takes no position or size because the text fills its parent. To place a label, place the parent,
// as the title does with a box of its own.
Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->FillParent();
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->SetColor(color);
    label->alignment = alignment;
    return label;
}

/// One leaderboard row: rank and name.
class DemoRow : public ScrollerCellView {
public:
    // Both pointers are set by the "DemoRow" template in BuildCanvas and must be set before
    // GetCellView below uses them.
    Text* label = nullptr;
    UIImage* stripe = nullptr;
};

/// Forty leaderboard rows of 56 units.
class DemoRows : public Behaviour, public IScrollerDelegate {
public:
    int GetNumberOfCells(Scroller&) override { return 40; }
    float GetCellViewSize(Scroller&, int) override { return 56; }
    // The cast relies on the "DemoRow" template adding a DemoRow component. Text and stripe colour
    // are both written on each call, so nothing from an earlier index can stay on the row.
    ScrollerCellView* GetCellView(Scroller& scroller, int dataIndex) override {
        auto* row = static_cast<DemoRow*>(scroller.GetCellView("DemoRow"));
        // Ranks count from one while indices count from zero: index 2 shows rank 3 and player
        // 1074.
        row->label->text = "第 " + std::to_string(dataIndex + 1) + " 名   玩家" + std::to_string(1000 + dataIndex * 37);
        row->stripe->SetColor(dataIndex % 2 ? Color::Hex(0xfde9c6) : Color::Hex(0xfff6e0));
        return row;
    }
};

} // namespace

// Needs a current world, because the objects are created there and the struct only points to them.
// The pointers are good only as long as those objects live.
DemoScene DemoScene::Build() {
    DemoScene scene;
    scene.BuildLevel();
    scene.BuildCanvas();
    return scene;
}

void DemoScene::BuildLevel() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0xa8dc6e);

    // Lawn over the whole view.
    const Rect view = camera->worldRect();
    // Running 0.6 past the far edges puts a last row and column on or beyond them, so a view that
    // is not a whole number of steps wide gets no bare strip.
    for (float y = view.y; y < view.y + view.height + 0.6f; y += 0.6f)
        for (float x = view.x; x < view.x + view.width + 0.6f; x += 0.6f)
            Place("Ground", "Level/Tiles/ground", {x, y}, "Background");

    // A stone wall round the field (cells -10..10 by -12..12) and a hedge in it.
    for (int col = -10; col <= 10; ++col) {
        Place("Wall", "Level/Tiles/wall_stone", Cell(col, 12), "Level");
        Place("Wall", "Level/Tiles/wall_stone", Cell(col, -12), "Level");
    }
    // Stops one row short of each end, because the loop above has already placed the four corners.
    for (int row = -11; row <= 11; ++row) {
        Place("Wall", "Level/Tiles/wall_stone", Cell(-10, row), "Level");
        Place("Wall", "Level/Tiles/wall_stone", Cell(10, row), "Level");
    }
    for (int col = -4; col <= 1; ++col) Place("Hedge", "Level/Tiles/wall_hedge", Cell(col, 5), "Level");
    // Starts below row 5, whose own loop placed the corner at (-4, 5), so the two arms of the
    // hedge share no cell.
    for (int row = -3; row <= 4; ++row) Place("Hedge", "Level/Tiles/wall_hedge", Cell(-4, row), "Level");

    // Start and end points, the start's cover slid aside, the end's still on.
    Place("StartPoint", "Level/Props/start", Cell(-7, -9), "Level", 1);
    // Order 2 keeps the cover above the point at order 1, which matters where the two still
    // overlap.
    Place("StartCover", "Level/Props/start_cover", Cell(-7, -9) + Vector2{0.42f, 0.1f}, "Level", 2);
    Place("EndPoint", "Level/Props/end", Cell(7, -9), "Level", 1);
    Place("EndCover", "Level/Props/end_cover", Cell(7, -9), "Level", 2);

    // Pick-ups.
    food = Place("Food", "Level/Props/food", Cell(6, 2), "Default");
    Place("ReverseFood", "Level/Props/food_reverse", Cell(-7, 2), "Default");
    star = Place("Star", "Level/Props/star", Cell(5, 8), "Default");
    Place("Fragment", "Level/Props/star_fragment", Cell(-2, -6), "Default", 0, 20);
    Place("Fragment", "Level/Props/star_fragment", Cell(0, -6), "Default", 0, -15);
    Place("Helmet", "Level/Props/helmet", Cell(-7, 8), "Default");

    // The snake: head facing right along row 2, the body turning down at column -1, then the tail.
    const std::vector<std::pair<int, int>> path = {{2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector2 at = Cell(path[i].first, path[i].second);
        // The head has no piece before it, so a point one cell to its right stands in and makes it
        // face right.
        const Vector2 ahead = i == 0 ? at + Vector2{kCell, 0} : Cell(path[i - 1].first, path[i - 1].second);
        const Vector2 d = ahead - at;
        // For the head d is (0.3, 0), giving 0 - 90 = -90, a quarter turn clockwise from up to
        // right. At cell (-1, 1) the piece ahead is straight above, giving 90 - 90 = 0.
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90; // the sprites point up
        const bool isHead = i == 0, isTail = i + 1 == path.size();
        // The head gets order 100 and the rest -1 down to -8 at the tail, so each piece lies under
        // the one ahead. The index is unsigned and is cast before the minus sign to avoid
        // wrapping.
        auto* r = Place(isHead ? "Head" : isTail ? "Tail" : "Body",
                        isHead ? "Snake/Skin0/dau" : isTail ? "Snake/Skin0/duoi" : "Snake/Skin0/than", at, "Snake",
                        isHead ? 100 : -static_cast<int>(i), angle);
        if (isHead) {
            head = r;
            // The offset is a plain step to the right and is not turned by the angle, so it fits
            // only a head that faces right. Order 99 puts it under the head but over the body.
            Place("Toungle", "Snake/Skin0/luoi", at + Vector2{0.2f, 0}, "Snake", 99, angle);
        }
    }
    // A second snake in another skin, to show the skins side by side.
    for (int i = 0; i < 4; ++i)
        Place("Blue", i == 0 ? "Snake/Skin1/dau" : i == 3 ? "Snake/Skin1/duoi" : "Snake/Skin1/than", Cell(6 - i, -4), "Snake",
              i == 0 ? 10 : -i, 90);

    // Sparkles round the star.
    GameObject* sparkleObject = GameObject::Create("Sparkles");
    // The position is copied once; the emitter is not a child of the star and would not follow it.
    sparkleObject->transform()->SetPosition(star->transform()->position());
    sparkles = sparkleObject->AddComponent<ParticleSystem>();
    sparkles->SetSortingLayerName("Effect");
    sparkles->sprite = Resources::LoadSprite("Level/Props/sparkle");
    sparkles->main.startColor = Color::Hex(0xfff3a0);
    sparkles->main.startSize = 0.16f;
    sparkles->main.startSpeed = 0.4f;
    sparkles->main.startLifetime = 1.2f;
    sparkles->shape.radius = 0.25f;
    sparkles->emission.rateOverTime = 8;
    sparkles->emission.burstCount = 6;
    sparkles->overLifetime.endSize = 0.3f;

    // The opening iris, part open: the level shows through a round hole, the corners stay dark.
    GameObject* irisObject = GameObject::Create("Iris");
    iris = irisObject->AddComponent<MeshRenderer>();
    iris->SetSortingLayerName("UI");
    iris->sprite = Resources::LoadSprite("Level/Props/iris");
    // The outer edge is the view measured at the start, so the mesh fits the screen only while the
    // camera stays there. The inner rectangle is 9.2 units square, centred on the world origin.
    iris->mesh = Mesh::NineSlice(view, {-4.6f, -4.6f, 9.2f, 9.2f});
}

// Positions count from the canvas centre with y upwards, so 560 is the top band and -545 the
// bottom one.
void DemoScene::BuildCanvas() {
    Canvas* canvas = Canvas::Create("Canvas");
    Transform* root = canvas->transform();

    // Top band: pause, the level's title, a button to start.
    UIImage* pause = Picture("Pause", root, "UI/Common/round_button", {-300, 560}, {100, 104});
    Picture("Icon", pause->transform(), "UI/Common/icon_pause", {0, 4}, {56, 56});
    pause->gameObject()->AddComponent<Button>();

    RectTransform* titleBox = Box("Title", root, {-20, 560}, {300, 90});
    title = Label("Text", titleBox->transform(), "关卡 12", 56, Color::white());
    title->outlineWidth = 3;
    title->outlineColor = Color::Hex(0x8a4300);

    UIImage* start = Picture("Start", root, "UI/Common/button_green", {245, 560}, {210, 96}, ImageType::Sliced);
    button = start->gameObject()->AddComponent<Button>();
    Text* startLabel = Label("Label", start->transform(), "开始", 40, Color::white());
    startLabel->outlineWidth = 2;
    startLabel->outlineColor = Color::Hex(0x23872a);

    // Bottom band: a leaderboard in a popup frame, scrolled down a little.
    Prefabs::Register("DemoRow", [](GameObject& go) {
        go.AddComponent<RectTransform>();
        auto* row = go.AddComponent<DemoRow>();
        row->stripe = go.AddComponent<UIImage>();
        row->label = Label("Label", go.transform(), "", 28, Color::Hex(0x7a3b00), TextAnchor::MiddleLeft);
        row->label->GetComponent<RectTransform>()->SetSizeDelta({-40, 0}); // 20 units of margin each side
    });
    // The frame is a sibling of the list, not its parent, so moving one does not move the other.
    // At 720 against 640 wide, it leaves 40 units on each side.
    Picture("Board", root, "UI/Common/popup_frame", {0, -545}, {720, 236}, ImageType::Sliced);
    ScrollRect* scroll = ScrollRect::Create("Leaderboard", root);
    scroll->horizontal = false;
    auto* scrollBox = scroll->GetComponent<RectTransform>();
    // A height of 168 shows exactly three rows of 56.
    scrollBox->SetSizeDelta({640, 168});
    scrollBox->SetAnchoredPosition({0, -548});
    list = scroll->gameObject()->AddComponent<Scroller>();
    // Must come before ReloadData, as the row count and sizes are the delegate's to give.
    list->SetDelegate(scroll->gameObject()->AddComponent<DemoRows>());
    list->ReloadData();
    // The window then spans 84 to 252 units: the lower half of row 1, rows 2 and 3 whole, and the
    // upper half of row 4, counting from zero.
    list->SetScrollPosition(84); // one and a half rows down
}

} // namespace qt::test
