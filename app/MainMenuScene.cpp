#include "app/MainMenuScene.h"

#include "app/PopupWidgets.h"
#include "app/PromotionsLayer.h"
#include "app/UiLabel.h"
#include "app/prefabs/PrefabParts.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/ReSkinAnimation.h"
#include "platform/NewEvaluateBtn.h"
#include "platform/ServiceButton.h"
#include "play/PlayGUIController.h"

#include <cmath>
#include <string>
#include <vector>

namespace qt {

namespace {
constexpr float Cell = 0.3f;         // one level cell
constexpr float GroundTile = 0.6f;   // the ground sprite covers 2 x 2 cells
constexpr int HedgeColumns = 22;     // the visible width, 6.5 units, in cells
constexpr int HedgeRows = 39;        // the visible height, 11.56 units, in cells
constexpr float SnakeScale = 1.5f;   // the menu's snake is drawn larger than in a level
constexpr float SnakeStep = 0.36f;   // closer than in a level, so the tapered tail stays joined


/// A pickup lying on the lawn, gently pulsing as in the levels.
void AddPickup(const char* picture, Vector2 at, float pulse, float seconds) {
    SpriteRenderer* pickup = PrefabParts::PlaceSprite(picture, nullptr, at, Resources::LoadSprite("Level/Props", picture), "Level", 2);
    TweenExt::DOScale(pickup->transform(), pulse, seconds)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

/// A snake that ran right along the bottom hedge and has just turned up towards an apple: the
/// game's one move, the quarter turn. Drawn tail first, so each piece lies over the one behind.
void BuildSnake() {
    const float step = SnakeStep;
    const Vector2 corner{2.25f, -3.75f};
    struct Piece {
        Vector2 at;
        float angle;
    };
    std::vector<Piece> pieces; // tail to head
    for (int i = 11; i >= 1; --i) pieces.push_back({{corner.x - i * step, corner.y}, 270});
    for (int i = 0; i <= 3; ++i) pieces.push_back({{corner.x, corner.y + i * step}, 0});

    Transform* snake = GameObject::Create("MenuSnake")->transform();
    const auto skin = [](const char* part) { return Resources::LoadSprite("Snake/Skin0", part); };
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const bool tail = i == 0, head = i == count - 1;
        SpriteRenderer* piece = PrefabParts::PlaceSprite(head ? "Head" : "Body", snake, pieces[i].at,
                                          skin(tail ? "duoi" : head ? "dau" : "than"), "Snake", head ? 3 : 1);
        // The body tapers to 0.7 at the tail, as the player's snake does.
        const float taper = head ? 1 : 0.7f + 0.3f * i / (count - 1);
        piece->transform()->SetAngle(pieces[i].angle);
        piece->transform()->SetLocalScale(SnakeScale * taper);
        if (!head) continue;
        GameObject* tongue = GameObject::Create("Tongue", piece->transform());
        tongue->transform()->SetLocalPosition({0, 0.2f});
        tongue->transform()->SetLocalScale(Vector2{1, 0});
        auto* renderer = tongue->AddComponent<SpriteRenderer>();
        renderer->SetSprite(skin("luoi"));
        renderer->SetSortingLayerName("Snake");
        renderer->SetSortingOrder(2);
        Tweens::Sequence(tongue->transform())
            ->AppendInterval(1.1f)
            ->Append(TweenExt::DOScale(tongue->transform(), Vector2{1, 1}, 0.12f))
            ->Append(TweenExt::DOScale(tongue->transform(), Vector2{1, 0}, 0.12f))
            ->SetLoops(-1);
    }
    AddPickup("food", {corner.x, corner.y + 5.2f * step}, 1.12f, 0.5f);
    // Drawn in the default look, then dressed in the player's skin as a level's snake is.
    snake->gameObject()->AddComponent<ReSkinAnimation>()->spriteSheetName =
        "Skin" + std::to_string(UserData::Instance().SelectedSkinIndex());
}

void BuildMenu(PlayGUIController* controller) {
    Transform* root = Canvas::Create("MenuCanvas", 10)->transform();
    auto* title = RectTransform::Create("Title", root, {0.5f, 1}, {0, -290}, {690, 186})->gameObject()->AddComponent<UIImage>();
    title->sprite = Resources::LoadSprite("UI/Menu", "title");
    title->preserveAspect = true;
    title->raycastTarget = false;
    // The title settles in with a little bounce, then breathes.
    TweenExt::DOPunchScale(title->transform(), {0.12f, 0.12f}, 0.8f, 4, 0.6f);
    UiLabel::Add("Subtitle", root, {0.5f, 1}, {0, -440}, {600, 60}, "轻点屏幕，转个弯！", 40);

    Ref<PlayGUIController> gui(controller);
    auto* play = RectTransform::Create("PlayButton", root, {0.5f, 0.5f}, {0, -110}, {330, 132})->gameObject()->AddComponent<UIImage>();
    play->sprite = Resources::LoadSprite("UI/Common", "button_play");
    play->preserveAspect = true;
    play->gameObject()->AddComponent<Button>()->onClick.AddListener([gui] {
        if (gui) gui->Play();
    });
    TweenExt::DOScale(play->transform(), 1.06f, 0.7f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);

    // The endless mode, below the play button.
    PopupWidgets::LabelButton("SurvivalButton", root, {0, -270}, {300, 100}, "button_orange", nullptr, nullptr,
                              "生存模式", [gui] {
                                  if (gui) gui->SurvivalBtn();
                              });

    // The rating and customer-service buttons decide for themselves whether they show.
    Button* rate = PopupWidgets::RoundButton("RateButton", root, {0, 1}, {80, -80}, 100, "round_button", "UI/Popup",
                                             "star_big", {});
    rate->gameObject()->AddComponent<NewEvaluateBtn>()->button = Ref<Button>(rate);
    Button* service = PopupWidgets::RoundButton("ServiceButton", root, {0, 1}, {200, -80}, 100, "round_button",
                                                "UI/Popup", "icon_help", {});
    service->gameObject()->AddComponent<ServiceButton>()->serviceButton = Ref<Button>(service);

    // Above the strip an ad banner takes at the foot of the screen.
    Text* privacy = UiLabel::Add("PrivacyLink", root, {0.5f, 0}, {0, 150}, {240, 50}, "隐私政策", 26);
    privacy->SetColor(Color(1, 1, 1, 0.9f));
    privacy->raycastTarget = true; // the link is tapped
    privacy->gameObject()->AddComponent<Button>()->onClick.AddListener([gui] {
        if (gui) gui->Pacricy();
    });
}
} // namespace

void MainMenuScene::BuildLawn(const std::function<void(Transform* lawn, Vector2 at)>& hedge) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::Hex(0xa8dc6e);

    Transform* lawn = GameObject::Create("Lawn")->transform();
    auto ground = Resources::LoadSprite("Level/Tiles", "ground");
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 11; ++column) {
            Vector2 at{(column - 5) * GroundTile, (row - 9.5f) * GroundTile};
            PrefabParts::PlaceSprite("GroundTile", lawn, at, ground, "Background")->transform()->SetLocalScale(1.02f);
        }
    for (int row = 0; row < HedgeRows; ++row)
        for (int column = 0; column < HedgeColumns; ++column) {
            const bool edge = row == 0 || row == HedgeRows - 1 || column == 0 || column == HedgeColumns - 1;
            if (edge) hedge(lawn, {(column - (HedgeColumns - 1) / 2.0f) * Cell, (row - (HedgeRows - 1) / 2.0f) * Cell});
        }
}

void MainMenuScene::Build() {
    auto hedge = Resources::LoadSprite("Level/Tiles", "wall_hedge");
    BuildLawn([hedge](Transform* lawn, Vector2 at) { PrefabParts::PlaceSprite("Hedge", lawn, at, hedge, "Level"); });
    BuildSnake();
    AddPickup("star", {-2.2f, -1.0f}, 1.1f, 0.6f);
    AddPickup("star", {1.7f, 0.9f}, 1.1f, 0.7f);
    AddPickup("food_reverse", {-1.7f, 0.8f}, 1.1f, 0.55f);
    AddPickup("helmet", {-1.2f, -4.9f}, 1.08f, 0.65f);
    AddPickup("food", {0.9f, -4.9f}, 1.12f, 0.5f);

    auto* controller = GameObject::Create("PlayGUIController")->AddComponent<PlayGUIController>();
    BuildMenu(controller);
    PromotionsLayer::Build();
}

} // namespace qt
