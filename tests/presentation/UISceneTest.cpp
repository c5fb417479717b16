// The UI scene framework on the game's own panels: the registry after scene loads, the panels'
// buttons, the click guard of a widget, the pool of UI objects and the popup tweens.

#include "app/GamePrefabs.h"
#include "app/UIScenesLayer.h"
#include "core/Global.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "presentation/MyUIManager.h"
#include "presentation/UICommonDialog.h"
#include "presentation/UIEvaluate.h"
#include "presentation/UIHelper.h"
#include "presentation/UIInit.h"
#include "presentation/UIName.h"
#include "presentation/UIPool.h"
#include "presentation/UIResurenge.h"
#include "presentation/UISceneWidget.h"
#include "tests/meta/PopupScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qt::test {
namespace {

// Panels are shown, pressed and carried across scene loads, and the tests read back their
// visibility, animation state and registry entries. Load builds a scene and runs a frame, after
// which ui() and Button can reach the manager and its panels; both need a loaded scene, as they
// follow pointers unchecked. The last three tests load no scene and build a widget, a pool and a
// popup directly in the test world. This list must name every panel of the layer, because its size
// is compared with the registry's.
const std::vector<std::string> AllPanels = {UIName::UIEvaluate, UIName::UICommondialog, UIName::UIResurengeDialog,
                                            UIScenesLayer::SeeVideo};

class UISceneTest : public ::testing::Test {
protected:
    UISceneTest() {
        RegisterGamePrefabs();
        for (const char* name : {"First", "Second"})
            w.world().AddScene(name, [](const Scene&) {
                // These builders run at each load, not here. Ensure is therefore called again by
                // the second scene, where it must keep the layer that survived from the first.
                GameObject::Create("Main Camera")->AddComponent<Camera>();
                UIScenesLayer::Ensure();
            });
        // A scene with neither camera nor layer, for the case of a manager whose registry stays
        // empty.
        w.world().AddScene("Bare", [](const Scene&) { GameObject::Create("UIInit")->AddComponent<UIInit>(); });
    }
    void Load(const char* name) {
        w.world().LoadSceneImmediate(w.world().SceneByName(name).buildIndex);
        w.Frames(1);
    }
    MyUIManager& ui() { return *MyUIManager::Instance(); }
    GameObject* Button(const std::string& panel, const std::string& button) {
        // The search starts at the panel because button names repeat: Cancel and SeeVideo each
        // occur in more than one panel.
        return Global::FindChild(ui().GetUI(panel)->gameObject(), button);
    }

    TestWorld w;
};

TEST_F(UISceneTest, AfterTheFirstLoadEveryPanelIsRegisteredAndHidden) {
    Load("First");
    ASSERT_NE(MyUIManager::Instance(), nullptr);
    EXPECT_EQ(ui().mUIScene.size(), AllPanels.size());
    for (const std::string& name : AllPanels) {
        SCOPED_TRACE(name);
        ASSERT_NE(ui().GetUI(name), nullptr);
        EXPECT_FALSE(ui().IsVisible(name));
        EXPECT_FALSE(ui().GetUI(name)->gameObject()->activeSelf());
    }
    EXPECT_NE(ui().GetUI<UIEvaluate>(UIName::UIEvaluate), nullptr);
    // The typed lookup yields null when the panel exists but is of another type, so callers must
    // check it.
    EXPECT_EQ(ui().GetUI<UIResurenge>(UIName::UIEvaluate), nullptr) << "the rating panel is not a revival panel";
    EXPECT_EQ(ui().GetUI("UIScene_Nothing"), nullptr);
}

TEST_F(UISceneTest, NamesThatAreNotRegisteredDoNothing) {
    Load("Bare");
    ASSERT_NE(MyUIManager::Instance(), nullptr) << "UIInit makes the manager a scene lacks";
    ui().SetVisible(UIName::UIEvaluate, true);
    EXPECT_FALSE(ui().IsVisible(UIName::UIEvaluate));
    ui().SetUIHide();
    ui().SetUIShow();
    // Checked last on purpose: asking for or showing an unknown name must not leave an empty entry
    // behind in the registry.
    EXPECT_TRUE(ui().mUIScene.empty());
}

TEST_F(UISceneTest, APanelShownBeforeASceneLoadIsHiddenAndRegisteredAgainAfterIt) {
    Load("First");
    UIScene* rating = ui().GetUI(UIName::UIEvaluate);
    ui().SetVisible(UIName::UIEvaluate, true);
    w.Frames(1);
    EXPECT_TRUE(ui().IsVisible(UIName::UIEvaluate));

    Load("Second");
    // The old pointer is only compared, so the check itself stays valid even if the panel had been
    // destroyed by the load.
    EXPECT_EQ(ui().GetUI(UIName::UIEvaluate), rating) << "the layer survives the load";
    EXPECT_FALSE(ui().IsVisible(UIName::UIEvaluate));
    for (const char* name : {UIName::UIEvaluate, UIName::UICommondialog, UIName::UIResurengeDialog})
        EXPECT_NE(ui().GetUI(name), nullptr) << name << " was hidden and is found again";
    // Showing it once more proves that the new registration works and is not just a name in the
    // map.
    ui().SetVisible(UIName::UIEvaluate, true);
    EXPECT_TRUE(ui().IsVisible(UIName::UIEvaluate));
}

TEST_F(UISceneTest, ShowingAPanelAtRestPlaysItsShowAnimation) {
    Load("First");
    ui().SetVisible(UIName::UIResurengeDialog, true);
    // The trigger needs frames to take the animator out of its idle state; by 0.4 s later the show
    // animation has run out.
    w.Frames(2);
    UIScene* panel = ui().GetUI(UIName::UIResurengeDialog);
    ASSERT_TRUE(panel->anim);
    EXPECT_EQ(panel->anim->GetCurrentStateName(), "Show");
    w.Seconds(0.4);
    EXPECT_EQ(panel->anim->GetCurrentStateName(), UIScene::IdleState) << "back at rest, ready for the next trigger";
}

TEST_F(UISceneTest, EachPanelsCloseButtonHidesItAndSeeVideoDoesNothing) {
    struct Case {
        std::string panel;
        std::string button;
        bool hides;
    };
    const std::vector<Case> cases = {
        {UIName::UIEvaluate, "No", true},           {UIName::UICommondialog, "Cancel", true},
        {UIName::UIResurengeDialog, "Cancel", true}, {UIScenesLayer::SeeVideo, "Cancel", true},
        {UIName::UIResurengeDialog, "SeeVideo", false}, {UIScenesLayer::SeeVideo, "SeeVideo", false},
    };
    Load("First");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel + " " + c.button);
        ui().SetVisible(c.panel, true);
        w.Seconds(0.6); // past the click guard of the previous case
        PressOn(w, Button(c.panel, c.button));
        EXPECT_EQ(ui().IsVisible(c.panel), !c.hides);
        // All cases share one loaded scene. The SeeVideo button leaves its panel open, so it is
        // closed here to keep it from covering the next case's button.
        ui().SetVisible(c.panel, false);
    }
    ASSERT_NE(UICommonDialog::Instance(), nullptr);
    EXPECT_TRUE(UICommonDialog::Instance()->award_text);
}

TEST_F(UISceneTest, TwoClicksCloserThanHalfASecondRunTheHandlersOnce) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    RectTransform* canvas = GameObject::Create("Canvas")->AddComponent<RectTransform>();
    canvas->gameObject()->AddComponent<Canvas>();
    RectTransform* rect = RectTransform::Create("Button", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 120});
    // Without a raycast target under the pointer the press would not reach the widget.
    rect->gameObject()->AddComponent<UIImage>()->raycastTarget = true;
    auto* widget = rect->gameObject()->AddComponent<UISceneWidget>();
    std::vector<int> calls;
    widget->onClick.AddListener([&] { calls.push_back(1); });
    widget->onClick.AddListener([&] { calls.push_back(2); });
    w.Frames(1);

    struct Case {
        double gap;
        std::vector<int> calls;
    };
    // The gap is counted from press to press. At 0.3 s the second click falls inside the
    // half-second guard and the calls stay 1, 2; at 0.6 s it passes and they become 1, 2, 1, 2.
    for (const Case& c : {Case{0.3, {1, 2}}, Case{0.6, {1, 2, 1, 2}}}) {
        SCOPED_TRACE(c.gap);
        // Lets the guard started by the previous case run out, so that the first press here always
        // counts.
        w.Seconds(1);
        calls.clear();
        PressOn(w, rect->gameObject());
        w.Seconds(c.gap - 2 * TestWorld::kFrame); // the press takes two frames
        PressOn(w, rect->gameObject());
        EXPECT_EQ(calls, c.calls) << "subscribers run in the order they subscribed";
    }
}

TEST_F(UISceneTest, ThePoolHandsOutIdleCopiesAndMakesNewOnesOnlyWhenAllowed) {
    Prefabs::Register("Card", [](GameObject& root) { root.AddComponent<RectTransform>(); });
    Prefabs::Register("Dot", [](GameObject& root) { root.AddComponent<RectTransform>(); });
    auto* pool = GameObject::Create("Pool")->AddComponent<UIPool>();
    pool->objectTemplates = {"Card", "Dot"};
    // Amounts match templates by position: Card, at index 0, gets one copy, and Dot has no entry.
    // Both lists must be set before the first frame, which fills the pool.
    pool->amountToBuffer = {1}; // the dots get the default three
    w.Frames(1);
    ASSERT_EQ(UIPool::instance(), pool);
    ASSERT_TRUE(pool->containerObject);
    EXPECT_EQ(pool->containerObject->name, "UIPool");
    EXPECT_EQ(pool->pooledObjects[0].size(), 1u);
    EXPECT_EQ(pool->pooledObjects[1].size(), 3u);

    GameObject* card = pool->GetObjectForType("Card", true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(card->transform()->parent(), nullptr) << "detached from the holder";
    EXPECT_EQ(pool->GetObjectForType("Card", true), nullptr) << "only pooled, and none idle";
    GameObject* fresh = pool->GetObjectForType("Card", false);
    ASSERT_NE(fresh, nullptr);
    // The name must equal the template's exactly, since PoolObject goes by it when deciding where
    // a returned object belongs.
    EXPECT_EQ(fresh->name, "Card");
    EXPECT_EQ(pool->GetObjectForType("Unknown", false), nullptr);

    card->transform()->SetLocalPosition({40, 50});
    pool->PoolObject(card);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->transform()->parent(), pool->containerObject->transform());
    EXPECT_EQ(card->transform()->localPosition(), (Vector2{40, 50})) << "its local placement is kept";
    // The very same object comes back: the fresh copy was never returned, so this card is the only
    // idle one.
    EXPECT_EQ(pool->GetObjectForType("Card", true), card);

    GameObject* stray = GameObject::Create("Stray");
    pool->PoolObject(stray);
    EXPECT_EQ(stray->transform()->parent(), nullptr) << "no template of that name: left alone";
    EXPECT_TRUE(stray->activeSelf());
}

TEST_F(UISceneTest, ShowPopupGrowsTheBodyPastFullSizeAndHidePopupFadesOutThenHides) {
    RectTransform* popup = GameObject::Create("Popup Root")->AddComponent<RectTransform>();
    auto* image = popup->gameObject()->AddComponent<UIImage>();
    image->SetAlpha(0);
    RectTransform* body = RectTransform::Create("Popup", popup->transform());
    // Starting inactive shows that ShowPopup itself activates the root.
    popup->gameObject()->SetActive(false);
    int shown = 0, hidden = 0;

    UIHelper::ShowPopup(popup->gameObject(), [&] { ++shown; });
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0.5f);
    // A straight run from 0.5 to 1.1 would stand at about 1.07 after 0.067 of 0.07 s, above the
    // 1.05 checked, while the callback is still to come.
    w.Frames(4); // 0.067 s of the 0.07 s growth
    EXPECT_GT(body->transform()->localScale().x, 1.05f) << "overshoots toward 1.1";
    EXPECT_EQ(shown, 0);
    // Leaves time for the scale to settle back from the overshoot to 1 and for the backdrop to
    // reach its final opacity.
    w.Seconds(0.1);
    EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1);
    EXPECT_NEAR(image->alpha(), UIHelper::popupEndOpacity, 1e-4);
    EXPECT_EQ(shown, 1);

    UIHelper::HidePopup(popup->gameObject(), [&] { ++hidden; });
    EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0) << "the body goes at once";
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the backdrop fades first";
    w.Seconds(0.15);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(hidden, 1);

    GameObject* bare = GameObject::Create("Bare");
    // No frame runs between this call and the check, so the count can rise from 1 to 2 only if the
    // callback is made inside ShowPopup.
    UIHelper::ShowPopup(bare, [&] { ++shown; });
    EXPECT_EQ(shown, 2) << "without a body the callback runs at once";
}

} // namespace
} // namespace qt::test
