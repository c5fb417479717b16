#include "app/SurvivalScene.h"

#include "app/GameScenes.h"
#include "app/LevelHud.h"
#include "app/LevelScenes.h"
#include "app/MainMenuScene.h"
#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "app/prefabs/PrefabParts.h"
#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GUIController.h"
#include "play/GUIEvent.h"
#include "play/GameManagerSurvival.h"
#include "presentation/FadePanel.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

namespace {
/// The end screen: the title, the run's score and the best, replay and back to the menu.
void BuildEndScreen(Transform* layer, GameManagerSurvival* manager) {
    using W = PopupWidgets;
    W::Frame frame = W::Build(layer, "SurvivalEnd", {620, 600}, "游戏结束");
    Transform* body = frame.body;
    Text* score = W::NumberRow("SurvivalScoreValue", body, {0, 110}, 480, "UI/Menu", "trophy", "得分");
    Text* best = W::NumberRow("SurvivalBestValue", body, {0, 10}, 480, "UI/Menu", "trophy", "最高分");
    Ref<GameManagerSurvival> owner(manager);
    Ref<GameObject> root(frame.root->gameObject());
    W::LabelButton("ReplayButton", body, {-145, -150}, {260, 104}, "button_green", nullptr, nullptr, "再来一局", [owner, root] {
        SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
        if (root) root->SetActive(false);
        if (owner) owner->ResetGame();
    });
    W::LabelButton("HomeButton", body, {145, -150}, {260, 104}, "button_orange", nullptr, nullptr, "主菜单", [] {
        SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
        FadePanel::Instance()->LoadLevel(GameScenes::Play);
    });
    manager->onRunEnded = [root, title = Ref<Text>(frame.title), score = Ref<Text>(score),
                           best = Ref<Text>(best)](int runScore, int bestScore, bool won) {
        if (!root) return;
        if (title) title->text = won ? "满屏啦！" : "游戏结束";
        if (score) score->text = std::to_string(runScore);
        if (best) best->text = std::to_string(bestScore);
        root->SetActive(true);
    };
}
} // namespace

void SurvivalScene::Build() {
    // The menu's lawn, its hedge made of walls: the snake cannot leave the screen.
    MainMenuScene::BuildLawn([](Transform* lawn, Vector2 at) { Prefabs::Instantiate("Wall", at, 0, lawn); });
    GameObject::Create("Common")->AddComponent<Common>();
    LevelScenes::BuildPool();
    // The manager first: its first frame builds the snake, which the foods' first spots keep clear of.
    auto* manager = GameObject::Create("GameManagerSurvival")->AddComponent<GameManagerSurvival>();
    for (int i = 0; i < FoodCount; ++i) Prefabs::Instantiate("SurvivalFood", Vector2::zero(), 0);

    Transform* hud = Canvas::Create("SurvivalCanvas", 5)->transform();
    manager->scoreText = Ref<Text>(UiLabel::Add("SurvivalScoreText", hud, {0.5f, 1}, {0, -60}, {500, 70}, "得分 0", 44));
    // Pause and sprint as in a level; the pause panel restarts the run instead of offering boosters.
    auto* gui = hud->gameObject()->AddComponent<GUIController>();
    LevelHud::BuildMenuButton(hud, gui);
    LevelHud::BuildSprintControl(hud, gui);
    LevelHud::BuildPausePanel(hud, gui, hud->gameObject()->AddComponent<GUIEvent>(),
                              {.hint = "歇一会儿，再接再厉！", .restart = [owner = Ref<GameManagerSurvival>(manager)] {
                                   if (owner) owner->ResetGame();
                               },
                               .settings = false});
    BuildEndScreen(Canvas::Create("SurvivalEndCanvas", 20)->transform(), manager);
}

} // namespace qt
