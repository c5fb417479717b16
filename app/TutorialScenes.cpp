/*
 * Builds the three lesson scenes in code. Each lesson has BuildStage make the camera, ground, run
 * state, HUD and manager, then lays out the hedge, start point, food and end point on a grid.
 * Controllers and zones are created before the panels whose buttons call them, and are given the
 * panel parts afterwards. BuildGoal comes last and hands the controller the hint, arrow and end
 * panel for the finish.
 */
#include "app/TutorialScenes.h"

#include "app/GameScenes.h"
#include "app/LevelHud.h"
#include "app/LevelScenes.h"
#include "app/PopupWidgets.h"
#include "app/PromptPanels.h"
#include "app/UiLabel.h"
#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenExt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/LevelProperties.h"
#include "snake/EndPointController.h"
#include "tutorial/EndpointTutorial.h"
#include "tutorial/GameManagerTutorial.h"
#include "tutorial/ReverseHighlightTutorial.h"
#include "tutorial/TutorialRoad.h"
#include "tutorial/TutorialScene1Controller.h"
#include "tutorial/TutorialScene1Trigger1.h"
#include "tutorial/TutorialScene1Trigger2.h"
#include "tutorial/TutorialScene2Controller.h"
#include "tutorial/TutorialScene2Trigger.h"
#include "tutorial/TutorialScene3Controller.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace qt {

namespace {
// Cells are 0.3 units wide, so the grid is 6.6 by 11.7 units around the origin. Column 0, row 0 is
// the top left at (-3.15, 5.7), and column 21, row 38 is the bottom right at (3.15, -5.7).
constexpr int Columns = 22, Rows = 39;

/// The centre of the cell at column c, row r of a one-screen level.
Vector2 Cell(int c, int r) { return {(30 * c + 15 - 330) / 100.0f, (585 - 30 * r - 15) / 100.0f}; }

/// Where a snake paused by a zone one cell ahead turns on the player's next tap: the pickups and
/// the end point of the row it then runs along lie on this line.
float TurnLine(int zoneRow) { return Cell(0, zoneRow).y - 0.22f; }

// A negative direction leaves the prefab as it is; 0 or more is put into level properties and
// applied to each receiver found on the object and its children.
GameObject* Place(const char* prefab, Vector2 at, int direction = -1) {
    GameObject* go = Prefabs::Instantiate(prefab, at, 0);
    if (direction >= 0) {
        LevelProperties properties(prefab, nlohmann::json{{"direction", direction}});
        for (LevelPropertyReceiver* receiver : go->GetComponentsInChildren<LevelPropertyReceiver>(true))
            receiver->ApplyLevelProperties(properties);
    }
    return go;
}

GameObject* Place(const char* prefab, int c, int r, int direction = -1) { return Place(prefab, Cell(c, r), direction); }

/// The hedge along the screen's edges, below the HUD, and the pocket cells of the end point.
void BuildHedge() {
    // Rows 0 to 3 stay free for the HUD. One test covers all four edges, so a corner gets a single
    // wall, not two.
    for (int r = 4; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (r == 4 || r == Rows - 1 || c == 0 || c == Columns - 1) Place("Wall", c, r);
}

/// The end point at `at` in a pocket of hedge open on its mouth's side.
GameObject* PlaceEndPoint(Vector2 at, int direction) {
    const Vector2 sides[4] = {{-0.3f, 0}, {0.3f, 0}, {0, 0.3f}, {0, -0.3f}}; // left, right, top, down
    // The direction is an index into sides and must be 0 to 3. For 0 the left side stays open, and
    // walls go one cell to the right, above and below.
    for (int side = 0; side < 4; ++side)
        if (side != direction) Place("Wall", at + sides[side]);
    GameObject* end = Place("EndPoint", at, direction);
    // The prefab's EndPointController gives way to the tutorial's component. Place applied the
    // direction before EndpointTutorial was added, so it is set on that component directly; the
    // cast relies on the enum having the same order as sides.
    if (auto* level = end->GetComponent<EndPointController>()) Object::Destroy(level);
    end->AddComponent<EndpointTutorial>()->direction = static_cast<EndPointDirection>(direction);
    return end;
}

/// A prompt zone of one cell.
template <class Zone>
Zone* PlaceZone(const char* name, int c, int r) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(Cell(c, r));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({0.3f, 0.3f});
    return go->AddComponent<Zone>();
}

using Panel = PromptPanel;

Panel BuildPanel(Transform* canvas, const std::string& name, const std::string& words, float y,
                 std::function<void()> next, const char* label = "下一步") {
    return PromptPanels::Build(canvas, name, words, y, std::move(next), label);
}

GameObject* PlaceArrow(Vector2 at) { return PromptPanels::WorldArrow(at); }

/// The end panel: "BG", the praise, and the next and play-again buttons.
GameObject* BuildEndPanel(Transform* canvas, const std::string& name, TutorialSceneController* controller,
                          const char* nextLabel) {
    Ref<TutorialSceneController> c(controller);
    // No next action is given, so the panel has no button of its own. Its text box, centred at 150
    // and 300 high, ends at 0, just where the top of NextButton begins (-60 plus half of 120).
    Panel panel = BuildPanel(canvas, name, "太棒了！你完成了这一课。", 150, nullptr);
    PopupWidgets::LabelButton("NextButton", panel.root->transform(), {0, -60}, {340, 120}, "button_green", nullptr,
                              nullptr, nextLabel, [c] {
                                  if (c) c->NextScene();
                              });
    PopupWidgets::LabelButton("PlayAgainButton", panel.root->transform(), {0, -210}, {340, 120}, "button_orange",
                              nullptr, nullptr, "再玩一次", [c] {
                                  if (c) c->PlayAgain();
                              });
    return panel.root;
}

/// A panel's object name and its words (or its button's label).
struct PanelText {
    const char* name;
    const char* text;
};

/// The lesson's finish: the hint that shows when the end point opens, its arrow to the end
/// point, and the end panel.
void BuildGoal(Transform* canvas, TutorialSceneController* controller, Vector2 end, PanelText hintText,
               PanelText endPanel) {
    Panel hint = BuildPanel(canvas, hintText.name, hintText.text, 420, nullptr);
    // A panel's backdrop takes taps by default. The hint is up while the snake is still on its way
    // to the end point, so this backdrop lets them through.
    hint.bg->raycastTarget = false;
    controller->goalHint = Ref<GameObject>(hint.root);
    controller->arrow = Ref<GameObject>(PlaceArrow(end));
    controller->endPanel = Ref<GameObject>(BuildEndPanel(canvas, endPanel.name, controller, endPanel.text));
}

/// Camera, ground, run state, pool, HUD and the tutorial manager; gives the UI canvas.
Transform* BuildStage(GameManagerTutorial*& manager) {
    GameScenes::EnsureClockKeeper();
    GameScenes::EnsurePersistentManagers();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::Hex(0xa8dc6e);
    auto ground = Resources::LoadSprite("Level/Tiles", "ground");
    // Tiles sit 0.6 apart, which is two cells, so 11 by 20 of them span 6.6 by 12 units and cover
    // the grid's height of 11.7.
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 11; ++c) {
            GameObject* tile = GameObject::Create("GroundTile");
            tile->transform()->SetPosition({(c - 5) * 0.6f, (r - 9.5f) * 0.6f});
            auto* renderer = tile->AddComponent<SpriteRenderer>();
            renderer->SetSprite(ground);
            renderer->SetSortingLayerName("Background");
        }
    GameObject::Create("Common")->AddComponent<Common>();
    LevelScenes::BuildPool();
    auto emptyStar = Resources::LoadSprite("UI/Hud", "star_slot");
    manager = GameObject::Create("GameManagerTutorial")->AddComponent<GameManagerTutorial>();
    manager->starSprite = Resources::LoadSprite("Level/Props", "star");
    manager->starOutlineSprite = emptyStar;
    LevelHud::Build(emptyStar);
    return Canvas::Create("TutorialCanvas", 20)->transform();
}

template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    // The weak handle makes a press after the target is destroyed do nothing. Prompt zones spell
    // out Call<TutorialPromptZone>, because a derived pointer and a base method would give two
    // different types for T.
    Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

// The route is an L: up column 4 from row 33, then right along the turn line to the end point at
// column 18, whose pocket is open on the left. Both zones stand on the upward leg, one before the
// first apple and one at the turn.
void BuildTutorial1() {
    GameManagerTutorial* manager = nullptr;
    Transform* canvas = BuildStage(manager);
    BuildHedge();
    // Row 20 has its centre at -0.3, so the line is at -0.52. The row must be that of
    // TutorialZone2, or the apples and the end point no longer lie where the snake turns.
    const float row = TurnLine(20);
    Place("StartPoint", 4, 33, 2);
    Place("Food", 4, 25);
    Place("Food", {Cell(10, 0).x, row});
    Place("Food", {Cell(14, 0).x, row});
    const Vector2 end{Cell(18, 0).x, row};
    PlaceEndPoint(end, 0);

    auto* controller = GameObject::Create("TutorialScene1Controller")->AddComponent<TutorialScene1Controller>();
    controller->gameManager = Ref<GameManagerTutorial>(manager);

    Panel intro = BuildPanel(canvas, "Tutorial", "", 0, nullptr);
    controller->tutorial = Ref<GameObject>(intro.root);
    controller->bg = intro.bg;
    const char* lines[3] = {"欢迎来到贪吃蛇！", "蛇会一直向前爬", "轻点屏幕让它转弯"};
    Fadeable** texts[3] = {&controller->text1, &controller->text2, &controller->text3};
    for (int i = 0; i < 3; ++i) {
        // The lines are centred at 100, -10 and -120; at 90 high they keep 20 between them.
        Text* text = UiLabel::Add("Text" + std::to_string(i + 1), intro.root->transform(), {0.5f, 0.5f},
                                  {0, 100.0f - 110 * i}, {640, 90}, lines[i], 52);
        text->SetAlpha(0);
        *texts[i] = text;
    }

    // The zone exists before its panel because the next button's action needs it; the panel's
    // parts are then stored in the zone.
    auto* zone1 = PlaceZone<TutorialScene1Trigger1>("TutorialZone1", 4, 29);
    Panel eat = BuildPanel(canvas, "Tutorial1", "蛇会自己向前爬。\n吃掉路上的苹果，蛇就会变长！", 0,
                           Call<TutorialPromptZone>(zone1, &TutorialPromptZone::Next));
    zone1->tutorial = Ref<GameObject>(eat.root);
    zone1->bg = eat.bg;
    zone1->tutorialText = Ref<Transform>(eat.text->transform());
    zone1->nextBtn = Ref<Transform>(eat.button);

    auto* zone2 = PlaceZone<TutorialScene1Trigger2>("TutorialZone2", 4, 20);
    Panel tap = BuildPanel(canvas, "Tutorial2", "轻点屏幕，蛇就会向右转。\n按下一步后马上点一下！", 0,
                           Call<TutorialPromptZone>(zone2, &TutorialPromptZone::Next));
    zone2->tutorial = Ref<GameObject>(tap.root);
    zone2->bg = tap.bg;
    zone2->tutorialText = Ref<Transform>(tap.text->transform());
    zone2->nextBtn = Ref<Transform>(tap.button);
    UIImage* hand = PopupWidgets::Image("TapTut", tap.root->transform(), {0.5f, 0.5f}, {0, 300}, {120, 150},
                                        PopupWidgets::Art("UI/Popup", "hand"));
    zone2->tapTut = hand;

    BuildGoal(canvas, controller, end, {"Tutorial3", "终点打开了！\n爬进终点就能过关。"}, {"Tutorial5", "下一关"});
}

// Like the first lesson but leftwards: up column 17, then along the turn line to the end point at
// column 3, whose pocket opens to the right. The reverse food on the way up is what makes a tap
// turn left.
void BuildTutorial2() {
    GameManagerTutorial* manager = nullptr;
    Transform* canvas = BuildStage(manager);
    BuildHedge();
    // Row 19 has its centre at 0, so the line is at -0.22; keep it in step with the row of
    // TutorialZone below.
    const float row = TurnLine(19);
    Place("StartPoint", 17, 33, 2);
    GameObject* reverse = Place("ReverseFood", 17, 25);
    reverse->SetActive(false);
    Place("Food", {Cell(12, 0).x, row});
    Place("Food", {Cell(8, 0).x, row});
    const Vector2 end{Cell(3, 0).x, row};
    PlaceEndPoint(end, 1);

    auto* controller = GameObject::Create("TutorialScene2Controller")->AddComponent<TutorialScene2Controller>();
    controller->gameManager = Ref<GameManagerTutorial>(manager);
    controller->reverseFood = Ref<GameObject>(reverse);

    Panel intro = BuildPanel(canvas, "Tutorial2", "这是反向食物。\n吃掉它以后，\n轻点屏幕蛇会向左转！", 0,
                             Call(controller, &TutorialScene2Controller::Next2));
    controller->tutorial2 = Ref<GameObject>(intro.root);
    controller->tutorialText2 = Ref<Transform>(intro.text->transform());
    controller->nextBtn2 = Ref<Transform>(intro.button);
    controller->tutorialCompoent = Ref<GameObject>(PlaceArrow(Cell(17, 25)));
    controller->tapTut = PopupWidgets::Image("TapTut", intro.root->transform(), {0.5f, 0.5f}, {0, 300}, {120, 150},
                                             PopupWidgets::Art("UI/Popup", "hand"));

    // This zone is two cells before the reverse food at row 25, so the snake meets it first.
    auto* highlight = PlaceZone<ReverseHighlightTutorial>("ReverseHighlight", 17, 27);
    (void)highlight;
    Panel explain = BuildPanel(canvas, "Tutorial2_1", "前面就是反向食物，\n吃掉它，转弯方向就会反过来。", 0,
                               Call(controller, &TutorialScene2Controller::Next));
    controller->tutorial2_1 = Ref<GameObject>(explain.root);
    // A second arrow on the same cell as tutorialCompoent, so each can be shown and hidden on its
    // own.
    controller->tutorialComp = Ref<GameObject>(PlaceArrow(Cell(17, 25)));

    auto* zone = PlaceZone<TutorialScene2Trigger>("TutorialZone", 17, 19);
    Panel turn = BuildPanel(canvas, "Tutorial", "现在轻点屏幕，\n蛇会向左转！", 0,
                            Call<TutorialPromptZone>(zone, &TutorialPromptZone::Next));
    zone->tutorial = Ref<GameObject>(turn.root);
    zone->bg = turn.bg;
    zone->tutorialText = Ref<Transform>(turn.text->transform());
    zone->nextBtn = Ref<Transform>(turn.button);

    Panel tooltip = BuildPanel(canvas, "Tooltip", "撞到了也没关系！\n轻点屏幕，从起点重新开始。", 0,
                               Call(controller, &TutorialScene2Controller::CloseTooltip), "知道了");
    controller->tutorial = Ref<GameObject>(tooltip.root);
    controller->tutorialText = Ref<Transform>(tooltip.text->transform());
    controller->nextBtn = Ref<Transform>(tooltip.button);

    BuildGoal(canvas, controller, end, {"Tutorial3", "终点打开了！\n爬进终点就能过关。"}, {"Tutorial4", "开始闯关"});
}

// Everything lies in column 17, so no turn line is needed: two reverse foods on the way up, then
// the end point in row 8 with its pocket open at the bottom. There are no prompt zones, only the
// goal's hint and end panel.
void BuildTutorial3() {
    GameManagerTutorial* manager = nullptr;
    Transform* canvas = BuildStage(manager);
    BuildHedge();
    Place("StartPoint", 17, 33, 2);
    Place("ReverseFood", 17, 27);
    Place("ReverseFood", 17, 19);
    const Vector2 end = Cell(17, 8);
    PlaceEndPoint(end, 3);

    auto* controller = GameObject::Create("TutorialScene3Controller")->AddComponent<TutorialScene3Controller>();
    controller->gameManager = Ref<GameManagerTutorial>(manager);
    BuildGoal(canvas, controller, end, {"Tutorial1", "吃光了反向食物！\n终点已经打开。"}, {"Tutorial2", "开始闯关"});
}
} // namespace

// The builders ignore the Scene argument, since each one belongs to a single lesson.
void TutorialScenes::Register(World& world) {
    world.AddScene(TutorialRoad::Tutorial1, [](const Scene&) { BuildTutorial1(); });
    world.AddScene(TutorialRoad::Tutorial2, [](const Scene&) { BuildTutorial2(); });
    world.AddScene(TutorialRoad::Tutorial3, [](const Scene&) { BuildTutorial3(); });
}

} // namespace qt
