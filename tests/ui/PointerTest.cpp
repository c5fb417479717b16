// Pointer events: clicks on buttons, what stops them (release elsewhere, non-interactable,
// groups, what lies on top), the press tint, and "is the pointer over UI" during Update.

#include "engine/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/ui/UiFixture.h"

#include <functional>

namespace qt::test {
namespace {

using PointerTest = UiFixture;

struct ClickCase {
    const char* name;
    /// Changes the scene around the button at the centre (100 x 100).
    std::function<void(Button&, UiFixture&)> setup;
    Vector2 release;
    int clicks;
};

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnAnInteractableButton) {
    const ClickCase cases[] = {
        {"press and release on it", [](Button&, UiFixture&) {}, {10, 10}, 1},
        {"released elsewhere", [](Button&, UiFixture&) {}, {200, 0}, 0},
        {"not interactable", [](Button& b, UiFixture&) { b.interactable = false; }, {0, 0}, 0},
        {"group not interactable",
         [](Button& b, UiFixture&) {
             GameObject* parent = b.transform()->parent()->gameObject();
             parent->AddComponent<CanvasGroup>()->interactable = false;
         },
         {0, 0}, 0},
        {"object inactive", [](Button& b, UiFixture&) { b.gameObject()->SetActive(false); }, {0, 0}, 0},
        {"covered by an image drawn later",
         [](Button& b, UiFixture&) { Panel("Cover", b.transform()->parent(), {0, 0}, {300, 300}, Color::black()); },
         {0, 0}, 0},
        {"cover lets rays through",
         [](Button& b, UiFixture&) {
             UIImage* cover = Panel("Cover", b.transform()->parent(), {0, 0}, {300, 300}, Color::black());
             cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {0, 0}, 1},
        {"covered by a canvas sorted above",
         [](Button&, UiFixture& f) {
             Canvas* top = Canvas::Create("Top", 5);
             f.Panel("Cover", top->transform(), {0, 0}, {300, 300}, Color::black());
         },
         {0, 0}, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld fresh; // each case in its own world
        Canvas* own = Canvas::Create("Canvas");
        RectTransform* holder = Box("Holder", own->transform(), {0, 0}, {750, 1334}, {0, 0}, {1, 1});
        int clicks = 0;
        Button* button = MakeButton("Button", holder->transform(), {0, 0}, {100, 100}, clicks);
        c.setup(*button, *this);
        fresh.Frames(1);
        fresh.world().input().PressTouch(0, Screen({0, 0}));
        fresh.Frames(2);
        fresh.world().input().ReleaseTouch(0, Screen(c.release));
        fresh.Frames(2);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(PointerTest, PressedButtonIsTintedUntilReleased) {
    int clicks = 0;
    Button* button = MakeButton("Button", root(), {0, 0}, {100, 100}, clicks);
    auto* image = button->GetComponent<UIImage>();
    w.Frames(1);
    Press({0, 0});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->stateTint(), button->colors.pressedColor);
    Move({200, 0}); // sliding off shows it released, though it still holds the press
    EXPECT_EQ(image->stateTint(), button->colors.normalColor);
    Release({200, 0});
    button->interactable = false;
    w.Frames(1);
    EXPECT_EQ(image->stateTint(), button->colors.disabledColor);
    EXPECT_EQ(clicks, 0);
}

struct GroupChangeCase {
    const char* name;
    /// Run before the first frame; `blocker` is a group that forbids interaction, on `above`.
    std::function<void(Button&, CanvasGroup& blocker)> setup;
    /// Run after the button has shown its state for a frame.
    std::function<void(Button&, CanvasGroup& blocker, GameObject& above)> change;
    Selectable::SelectionState shown;
};

// The button shows a group change made between frames, whatever the change is.
TEST_F(PointerTest, ButtonShowsCanvasGroupChangesOnTheNextFrame) {
    using State = Selectable::SelectionState;
    auto underBlocker = [](Button& b, CanvasGroup& blocker) { b.transform()->SetParent(blocker.transform(), false); };
    const GroupChangeCase cases[] = {
        {"blocking group made interactable", underBlocker, [](Button&, CanvasGroup& g, GameObject&) { g.interactable = true; },
         State::Normal},
        {"group made non-interactable",
         [&](Button& b, CanvasGroup& g) {
             underBlocker(b, g);
             g.interactable = true;
         },
         [](Button&, CanvasGroup& g, GameObject&) { g.interactable = false; }, State::Disabled},
        {"group disabled", underBlocker, [](Button&, CanvasGroup& g, GameObject&) { g.SetEnabled(false); },
         State::Normal},
        {"group destroyed", underBlocker, [](Button&, CanvasGroup& g, GameObject&) { Object::Destroy(&g); },
         State::Normal},
        {"button moved under the group", [](Button&, CanvasGroup&) {},
         [](Button& b, CanvasGroup& g, GameObject&) { b.transform()->SetParent(g.transform(), false); },
         State::Disabled},
        {"group on the button ignores its parents", underBlocker,
         [](Button& b, CanvasGroup&, GameObject&) { b.gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true; },
         State::Normal},
        {"group added on a plain object above the canvas", [](Button&, CanvasGroup&) {},
         [](Button&, CanvasGroup&, GameObject& above) { above.AddComponent<CanvasGroup>()->interactable = false; },
         State::Disabled},
    };
    for (const GroupChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld fresh;
        GameObject* above = GameObject::Create("Above");
        Canvas* own = Canvas::Create("Canvas");
        own->transform()->SetParent(above->transform(), false);
        auto* blocker = Box("Blocker", own->transform(), {0, 0}, {750, 1334})->gameObject()->AddComponent<CanvasGroup>();
        blocker->interactable = false;
        int clicks = 0;
        Button* button = MakeButton("Button", own->transform(), {0, 0}, {100, 100}, clicks);
        c.setup(*button, *blocker);
        fresh.Frames(1);
        c.change(*button, *blocker, *above);
        fresh.Frames(1);
        EXPECT_EQ(button->currentSelectionState(), c.shown);
        const Color tint = c.shown == State::Disabled ? button->colors.disabledColor : button->colors.normalColor;
        EXPECT_EQ(button->GetComponent<UIImage>()->stateTint(), tint);
    }
}

/// Turns a button off once it is armed, from one step of the frame.
class Switcher : public Behaviour {
public:
    enum class When { Start, Update, Routine, Tween, LateUpdate };
    Ref<Button> button;
    When when = When::Update;
    bool armed = false;
    bool done = false;

    void Start() override {
        if (when == When::Start) Off();
    }
    void Update() override {
        if (!armed || when == When::LateUpdate) return;
        if (when == When::Update) Off();
        if (when == When::Routine) StartCoroutine(OffInTheNextFrame());
        if (when == When::Tween) Tweens::DelayedCall(this, 0, [this] { Off(); });
        armed = false;
    }
    void LateUpdate() override {
        if (armed && when == When::LateUpdate) Off();
    }

private:
    void Off() {
        button->interactable = false;
        done = true;
    }
    Coroutine OffInTheNextFrame() {
        co_await NextFrame();
        Off();
    }
};

struct SwitchCase {
    const char* name;
    Switcher::When when;
    /// Made before the button, so its Update comes first.
    bool madeFirst;
    /// The change is drawn in the frame it is made (else in the next).
    bool sameFrame;
};

// A change made by the end of the frame's Update and its routines is drawn in that frame,
// whichever was made first; later ones (pointer events, tweens, LateUpdate) in the next.
TEST_F(PointerTest, InteractableChangesShowByTheStepTheyAreMadeIn) {
    using When = Switcher::When;
    const SwitchCase cases[] = {
        {"Start", When::Start, false, true},
        {"Update, switcher made first", When::Update, true, true},
        {"Update, button made first", When::Update, false, true},
        {"routine", When::Routine, false, true},
        {"tween callback", When::Tween, false, false},
        {"LateUpdate", When::LateUpdate, false, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld fresh;
        Canvas* own = Canvas::Create("Canvas");
        auto makeSwitcher = [&] {
            auto* s = GameObject::Create("Switch")->AddComponent<Switcher>();
            s->when = c.when;
            return s;
        };
        Switcher* switcher = c.madeFirst ? makeSwitcher() : nullptr;
        int clicks = 0;
        Button* button = MakeButton("Button", own->transform(), {0, 0}, {100, 100}, clicks);
        if (!switcher && c.when != When::Start) switcher = makeSwitcher();
        if (switcher) switcher->button = button;
        fresh.Frames(1);
        auto* image = button->GetComponent<UIImage>();
        ASSERT_EQ(image->stateTint(), button->colors.normalColor);
        if (c.when == When::Start) {
            switcher = makeSwitcher();
            switcher->button = button;
        }
        switcher->armed = true;
        for (int frame = 0; frame < 3 && !switcher->done; ++frame) fresh.Frames(1);
        ASSERT_TRUE(switcher->done);
        EXPECT_EQ(image->stateTint(), c.sameFrame ? button->colors.disabledColor : button->colors.normalColor);
        fresh.Frames(1);
        EXPECT_EQ(image->stateTint(), button->colors.disabledColor);
    }
}

/// Records, in Update, whether a touch that began this frame is over UI, as the steering does.
class SteeringProbe : public Behaviour {
public:
    int began = 0, overUi = 0;
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        ++began;
        if (EventSystem::IsPointerOverGameObject()) ++overUi;
    }
};

TEST_F(PointerTest, PointerOverUiIsKnownInTheFrameTheTouchBegins) {
    int clicks = 0;
    MakeButton("Button", root(), {0, 0}, {100, 100}, clicks);
    Panel("Decoration", root(), {0, 300}, {100, 100}, Color::white())->raycastTarget = false;
    auto* probe = GameObject::Create("Probe")->AddComponent<SteeringProbe>();
    w.Frames(1);

    Tap({0, 0}); // the button
    EXPECT_EQ(probe->overUi, 1);
    Tap({0, -400}); // empty canvas
    Tap({0, 300});  // an image that does not catch the pointer
    EXPECT_EQ(probe->began, 3);
    EXPECT_EQ(probe->overUi, 1);
}

TEST_F(PointerTest, NoTouchOrNoCanvasIsNotOverUi) {
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    TestWorld bare;
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

} // namespace
} // namespace qt::test
