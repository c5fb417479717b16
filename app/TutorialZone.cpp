/*
 * Builds a tutorial prompt and its panel from the properties a level map gives a zone. A table
 * pairs each lesson name with its words, its kind of panel and a function that adds the matching
 * component. ApplyLevelProperties finds the row, adds the component, builds the panel and hands
 * the panel's parts to the component; tap prompts take a shorter path and return early. Start
 * relies on the prompt kept by that step and searches the level for the object to point an arrow
 * at. The panels share one canvas, found by name.
 */
#include "app/TutorialZone.h"

#include "app/PopupWidgets.h"
#include "app/PromptPanels.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/LevelMap.h"
#include "tutorial/Level1Tutorial.h"
#include "tutorial/Level1Tutorial2.h"
#include "tutorial/Level1Tutorial3.h"
#include "tutorial/Level1Tutorial31.h"
#include "tutorial/Level1Tutorial4.h"
#include "tutorial/Level1Tutorial41.h"
#include "tutorial/Level20Tutorial.h"
#include "tutorial/Level26Tutorial.h"
#include "tutorial/Level2Tutorial.h"
#include "tutorial/Level2Tutorial2.h"
#include "tutorial/Level2Tutorial3.h"
#include "tutorial/Level3Tutorial.h"
#include "tutorial/Level3Tutorial2.h"
#include "tutorial/Level3Tutorial3.h"
#include "tutorial/Level3TutorialDied.h"
#include "tutorial/Level40Tutorial.h"
#include "tutorial/Level5Tutorial.h"
#include "tutorial/Level6Tutorial.h"
#include "tutorial/MoveAround.h"

#include <algorithm>
#include <limits>

namespace qt {

namespace {
constexpr int PromptCanvasOrder = 9; // under the arrows; the HUD and its pause menu draw over it
constexpr int ToolkitArrowsOrder = 50; // over the pause menu, under the popups
constexpr float BannerY = 420;
constexpr float PanelY = 300;          // over the play, whose middle often holds what the panel is about         // panels that leave the lawn in view show their words up high

/// How a prompt's panel looks and which way it closes.
enum class Kind { Panel, Tap, Hint, Choice, Booster };

// One row holds all that differs between lessons. The type behind `add` has to agree with `kind`,
// because ApplyLevelProperties casts on the strength of it: a Tap row needs a LevelTapPrompt, the
// Choice row a Level3Tutorial3 and the Booster row a Level6Tutorial.
struct LessonLook {
    const char* name;
    Kind kind;
    const char* words;
    const char* point; ///< the objects the arrow points out by default
    Behaviour* (*add)(GameObject&);
    bool howToPlay = false; ///< the panel shows the drawing of the snake running round
};

// Gives each component type the same plain signature, so that the table can store the call as a
// function pointer. The returned T* converts to Behaviour*, so T must derive from Behaviour.
template <class T> Behaviour* Add(GameObject& go) { return go.AddComponent<T>(); }

// LookOf stops at the first match, so a repeated name would hide the later row. Rows that leave
// out the last field keep howToPlay false.
const LessonLook Looks[] = {
    {"Level1Tutorial", Kind::Panel, "吃到星星，终点就打开了！\n爬进终点就能过关。\n三颗星都吃到得满分。", "Star", Add<Level1Tutorial>},
    {"Level1Tutorial2", Kind::Hint, "吃到星星，终点才会打开！", "", Add<Level1Tutorial2>},
    {"Level1Tutorial3", Kind::Panel, "按住右下角的冲刺按钮，\n蛇会爬得更快，得分更多！", "", Add<Level1Tutorial3>},
    {"Level1Tutorial31", Kind::Tap, "现在轻点屏幕，向下转弯！", "", Add<Level1Tutorial31>},
    {"Level1Tutorial4", Kind::Panel, "蛇会一直向前爬。\n轻点屏幕，蛇就向右转。", "", Add<Level1Tutorial4>, true},
    {"Level1Tutorial41", Kind::Tap, "现在轻点屏幕转弯！", "", Add<Level1Tutorial41>},
    {"Level2Tutorial", Kind::Tap, "轻点屏幕转弯，去吃苹果！", "", Add<Level2Tutorial>},
    {"Level2Tutorial2", Kind::Panel, "这是反向食物。\n吃掉它以后，\n转弯的方向会反过来。", "ReverseFood", Add<Level2Tutorial2>},
    {"Level2Tutorial3", Kind::Tap, "再点一下！", "", Add<Level2Tutorial3>},
    {"Level3Tutorial", Kind::Panel, "吃掉苹果，蛇会变长，\n还能得到分数和金币。", "Food", Add<Level3Tutorial>},
    {"Level3Tutorial2", Kind::Panel, "这是反向食物。\n吃掉它以后，\n转弯的方向会反过来。", "ReverseFood", Add<Level3Tutorial2>},
    {"Level3Tutorial3", Kind::Choice, "你已经学会了！\n完成这一课，还是再玩一次？", "", Add<Level3Tutorial3>},
    {"Level3TutorialDied", Kind::Panel, "撞到墙、水或自己的身体，\n就会失去一条命。\n轻点屏幕从起点重来。", "", Add<Level3TutorialDied>},
    {"Level5Tutorial", Kind::Panel, "小心甲虫！\n碰到怪物就会失去一条命，\n头盔也挡不住它。", "Monster", Add<Level5Tutorial>},
    {"Level6Tutorial", Kind::Booster, "送你200金币！\n打开暂停菜单，\n用怪物猎人赶走一只怪物。", "", Add<Level6Tutorial>},
    {"Level20Tutorial", Kind::Panel, "这是传送门，\n蛇从一扇门进去，\n会从另一扇门出来。", "TeleportA", Add<Level20Tutorial>},
    {"Level26Tutorial", Kind::Panel, "蛇头碰到开关，\n旋转门就会转动。", "GateCornerRemote", Add<Level26Tutorial>},
    {"Level40Tutorial", Kind::Panel, "草丛会拦住蛇，\n轻点屏幕就能继续前进。", "Tussock", Add<Level40Tutorial>},
};

// The result points into the static table, so it stays valid for the whole run and must not be
// freed. It is null when no row has the name.
const LessonLook* LookOf(const std::string& name) {
    for (const LessonLook& look : Looks)
        if (name == look.name) return &look;
    return nullptr;
}

/// Drawn among the world's sprites, so the arrows that point things out show over its backdrop.
Transform* PromptCanvas() {
    // Looking the canvas up by name, instead of keeping a static pointer, means that nothing here
    // can outlive the canvas itself.
    if (GameObject* canvas = GameObject::Find(TutorialZone::Canvas)) return canvas->transform();
    Canvas* canvas = Canvas::Create(TutorialZone::Canvas, PromptCanvasOrder);
    // Without a main camera the canvas keeps the render mode and sorting layer it was created
    // with, and the panels are still built on it.
    if (Camera* camera = Camera::main()) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Ref<Camera>(camera);
        canvas->sortingLayerName = PromptPanels::ArrowLayer;
    }
    return canvas->transform();
}

// Binds a method to its component through a Ref that is tested when the callback runs. The button
// may hold the callback for longer than the target exists; the call is then skipped.
template <class T> std::function<void()> Call(T* target, void (T::*method)()) {
    Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

/// Text and buttons start clear; the prompt fades them in.
void Clear(Text* text, std::initializer_list<Transform*> buttons) {
    text->SetAlpha(0);
    // Null entries and buttons without a UIImage are passed over, so callers can hand in
    // panel.button unchecked.
    for (Transform* button : buttons)
        if (auto* image = button ? button->gameObject()->GetComponent<UIImage>() : nullptr) image->SetAlpha(0);
}

// Needs a panel that has been built, since panel.text is dereferenced. The prompt only receives
// references; the objects stay where they are under the canvas.
void DressPrompt(LevelPrompt& prompt, const PromptPanel& panel) {
    prompt.tutorial = Ref<GameObject>(panel.root);
    prompt.bg = panel.bg;
    prompt.tutorialText = Ref<Transform>(panel.text->transform());
    prompt.nextBtn = Ref<Transform>(panel.button);
}

/// The how-to-play drawing at `at` of `parent`: a snake of a head and three body parts, and a hand
/// that taps before each of its turns.
void AddHowToPlay(Transform* parent, Vector2 at) {
    UIImage* box = PopupWidgets::Image("MoveAround", parent, {0.5f, 0.5f}, at, {440, 320}, PopupWidgets::Art("UI/Popup", "panel_inset"));
    box->type = ImageType::Sliced;
    // Turned off so that the box fills its 440 by 320 whatever the proportions of the picture.
    box->preserveAspect = false;
    box->raycastTarget = false;
    auto* drawing = box->gameObject()->AddComponent<MoveAround>();
    // Measured from the centre of the box, whose left edge is at -220 and bottom edge at -160. The
    // corner thus lies 48 units in and 45 up, which leaves room for the head, 28 units from its
    // middle to its side.
    const Vector2 corner{-172, -115}; // the rectangle's bottom-left corner, where the snake starts upwards
    const auto skin = [](const char* part) { return Resources::LoadSprite("Snake/Skin0", part); };
    // The array points at the component's own fields, so writing through it fills them in: i = 0
    // sets than2 and i = 3 sets head. The head is made last, as the last sibling, to be drawn over
    // the body parts.
    Ref<Transform>* parts[] = {&drawing->than2, &drawing->than1, &drawing->than0, &drawing->head};
    for (int i = 0; i < 4; ++i) {
        const bool isHead = i == 3;
        UIImage* piece = PopupWidgets::Image(isHead ? "Head" : "Body" + std::to_string(i), box->transform(), {0.5f, 0.5f},
                                             corner, isHead ? Vector2{56, 56} : Vector2{44, 44}, skin(isHead ? "dau" : "than"));
        piece->raycastTarget = false;
        *parts[i] = Ref<Transform>(piece->transform());
    }
    // The hand rests in "Idle" until the MoveAround::HandTap trigger. "Tap" then shrinks it from 1
    // to 0.75 at 0.15 seconds and is back at 1 by 0.3, so the return to "Idle" shows no jump.
    auto taps = std::make_shared<AnimatorController>("HandTap");
    taps->AddState("Idle", 1, true).AddState("Tap", 0.3f, false, "Idle");
    taps->AddTriggerTransition("Idle", "Tap", MoveAround::HandTap);
    taps->AddTrack("Tap", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 1}, {0.15f, 0.75f}, {0.3f, 1}}));
    UIImage* hand = PopupWidgets::Image("Hand", box->transform(), {0.5f, 0.5f}, {20, -20}, {90, 110}, PopupWidgets::Art("UI/Popup", "hand"));
    hand->raycastTarget = false;
    drawing->handTap = Ref<Animator>(hand->gameObject()->AddComponent<Animator>(taps));
}

/// The booster lesson's arrows: to the coin counter, to the pause button, to the monster hunter.
void DressBooster(Level6Tutorial& prompt, const PromptPanel& panel) {
    panel.bg->raycastTarget = false; // the pause button under it must take the tap
    // The coin counter is not made here and may be absent; the prompt's field is then left unset.
    if (GameObject* coins = GameObject::Find("ScoinText")) prompt.scoinText = Ref<Text>(coins->GetComponent<Text>());
    prompt.arrowCoin = Ref<GameObject>(PromptPanels::UiArrow("ArrowCoin", panel.root->transform(), {1, 1}, {-86, -140}, 180));
    // A holder that already exists is reused, so its arrows are not made twice. In that case only
    // the first arrow is looked up again, and prompt.arrow stays unset if the holder has no such
    // child.
    GameObject* holder = GameObject::Find(Level6Tutorial::ToolkitTutorial);
    if (!holder) {
        Canvas* canvas = Canvas::Create(Level6Tutorial::ToolkitTutorial, ToolkitArrowsOrder);
        holder = canvas->gameObject();
        prompt.arrow = Ref<GameObject>(
            PromptPanels::UiArrow("ArrowToolkitTutorial", canvas->transform(), {0, 1}, {78, -190}, 180));
        // No field keeps this arrow, so its name is the handle by which other code can find it.
        PromptPanels::UiArrow("ArrowToolkitTutorial2", canvas->transform(), {0.5f, 0}, {0, 1000}, 0);
    } else if (GameObject* arrow = Global::FindChild(holder, "ArrowToolkitTutorial")) {
        prompt.arrow = Ref<GameObject>(arrow);
    }
}
} // namespace

std::vector<std::string> TutorialZone::Lessons() {
    std::vector<std::string> names;
    for (const LessonLook& look : Looks) names.emplace_back(look.name);
    return names;
}

// The template holds only a collider of one cell and the component. A zone that never receives a
// known lesson stays like that: without prompt_, Start does nothing.
void TutorialZone::Register() {
    Prefabs::Register(Template, [](GameObject& root) {
        root.AddComponent<BoxCollider2D>()->SetSize({LevelMap::CellSize, LevelMap::CellSize});
        root.AddComponent<TutorialZone>();
    });
}

// The component is added before the panel is built, because the panel's buttons are bound to it.
// An unknown lesson is reported and leaves the zone without a prompt. Call this once per zone,
// since a second call would add another component and another panel.
void TutorialZone::ApplyLevelProperties(const LevelProperties& properties) {
    lesson = properties.GetString("lesson", "");
    const LessonLook* look = LookOf(lesson);
    if (!look) {
        properties.Report("'lesson' names no prompt: '" + lesson + "'");
        return;
    }
    // The map's own values win over the table. A "Level5Tutorial" zone that sets no point looks
    // for "Monster", while one that sets its own text still keeps that default point.
    point = properties.GetString("point", look->point);
    const std::string words = properties.GetString("text", look->words);
    if (auto* box = GetComponent<BoxCollider2D>()) {
        const Vector2 size = properties.objectSize();
        // Each side is raised to at least one cell on its own: an object drawn three cells wide
        // and with no height gets a collider of three cells by one.
        box->SetSize({std::max(size.x, LevelMap::CellSize), std::max(size.y, LevelMap::CellSize)});
    }

    Behaviour* behaviour = look->add(*gameObject());
    Transform* canvas = PromptCanvas();
    // Tap prompts are told apart by their class, not by look->kind. They leave with prompt_ unset,
    // so Start gives them no arrow, and their text is not cleared for a fade.
    if (auto* tap = dynamic_cast<LevelTapPrompt*>(behaviour)) {
        PromptPanel panel = PromptPanels::Build(canvas, lesson, words, -330, nullptr);
        panel.bg->raycastTarget = false; // the tap that lets the snake go lands on the lawn
        tap->tutorial = Ref<GameObject>(panel.root);
        return;
    }
    // The cast is unchecked: a type in the table that is not a LevelTapPrompt has to derive from
    // LevelPrompt.
    auto* prompt = static_cast<LevelPrompt*>(behaviour);
    PromptPanel panel;
    switch (look->kind) {
    case Kind::Panel:
        // Panel is the one kind that passes a callback for the panel's own button, and it calls
        // Next.
        panel = PromptPanels::Build(canvas, lesson, words, PanelY, Call(prompt, &LevelPrompt::Next));
        break;
    case Kind::Hint:
    case Kind::Booster:
        // A Hint hangs at 420 and lets taps through to the level. A Booster panel sits at 0 and
        // has its background opened to taps later, in DressBooster.
        panel = PromptPanels::Build(canvas, lesson, words, look->kind == Kind::Hint ? BannerY : 0, nullptr);
        if (look->kind == Kind::Hint) panel.bg->raycastTarget = false;
        break;
    case Kind::Choice: {
        // The two buttons are 120 high with centres at -150 and -300, so 30 units stay free
        // between them.
        panel = PromptPanels::Build(canvas, lesson, words, 60, nullptr);
        auto* choice = static_cast<Level3Tutorial3*>(prompt);
        choice->completeBtn = Ref<Transform>(PopupWidgets::LabelButton("CompleteBtn", panel.root->transform(), {0, -150},
                                                                       {340, 120}, "button_green", nullptr, nullptr, "完成",
                                                                       Call(choice, &Level3Tutorial3::Complete))
                                                 ->transform());
        choice->playAgainBtn = Ref<Transform>(PopupWidgets::LabelButton("PlayAgainBtn", panel.root->transform(), {0, -300},
                                                                        {340, 120}, "button_orange", nullptr, nullptr,
                                                                        "再玩一次", Call(choice, &Level3Tutorial3::PlayAgain))
                                                  ->transform());
        // This kind clears its own two buttons here, which is why the shared Clear after the
        // switch leaves it out.
        Clear(panel.text, {choice->completeBtn.get(), choice->playAgainBtn.get()});
        break;
    }
    // Tap rows have returned before the switch. One that got this far would reach DressPrompt with
    // a panel nobody built.
    case Kind::Tap: break;
    }
    DressPrompt(*prompt, panel);
    if (look->howToPlay) AddHowToPlay(panel.root->transform(), {0, -260});
    if (look->kind != Kind::Choice) Clear(panel.text, {panel.button});
    if (look->kind == Kind::Booster) DressBooster(*static_cast<Level6Tutorial*>(prompt), panel);
    // Start tests this reference, so it is set only once the prompt is fully dressed.
    prompt_ = Ref<LevelPrompt>(prompt);
}

void TutorialZone::Start() {
    if (!prompt_ || point.empty()) return;
    const Vector2 here = transform()->position();
    Transform* nearest = nullptr;
    // Starting at the largest float lets the first match win. Squared lengths sort like real ones
    // and save the root: an object 3 across and 4 up scores 25 and beats one 6 away at 36. On a
    // tie the one found first stays.
    float best = std::numeric_limits<float>::max();
    for (Transform* t : FindObjectsOfType<Transform>()) {
        if (t->gameObject()->name != point) continue;
        const float d = (t->position() - here).sqrMagnitude();
        if (d < best) best = d, nearest = t;
    }
    // With no object of that name in the level, the prompt still works and simply has no arrow.
    if (!nearest) return;
    // The arrow is given a position and not the object, so nothing here makes it follow an object
    // that moves.
    arrow = Ref<GameObject>(PromptPanels::WorldArrow(nearest->position()));
    prompt_->highlight = arrow;
}

} // namespace qt
