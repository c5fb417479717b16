// The popup layer: every popup found by name and hidden, the common open and close animation, one
// sound per opening, buttons that act once per opening, the back key closing the top popup only,
// the busy indicator, the tap prompts and the sprite buttons of the map.

#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/NonCanvasButton.h"
#include "meta/PopupAnim.h"
#include "meta/PopupNotification.h"
#include "meta/PopupNotificationConfirm.h"
#include "tests/meta/PopupScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qt {
namespace {

using test::PopupScene;

// Drives the popup layer in a fresh scene per test and judges it by what can be read back: active
// flags, part scales, background alpha, audio players and counters bumped by callbacks. The
// world's clock moves only when a test runs frames or seconds, so the waits belong to the checks:
// they place each expectation at a chosen moment of an opening or closing animation. The first
// tests call the popup manager and press real buttons. The later ones use a fixture that builds
// one sprite button in the same kind of scene and sends it touches at world points.
GameObject* Part(GameObject* popup, const char* name) { return Global::FindChild(popup, name); }
// Reads x alone to stand for the part's scale. The part must exist, since the lookup result is
// dereferenced unchecked.
float Scale(GameObject* popup, const char* part) { return Part(popup, part)->transform()->localScale().x; }
float BgAlpha(GameObject* popup) { return Part(popup, "BG")->GetComponent<UIImage>()->alpha(); }

TEST(PopupManagerTest, EveryPopupOfTheLayerIsFoundByNameAndHidden) {
    PopupScene s;
    // Each entry points at the manager's own field, so a field bound to the wrong object fails on
    // its name, and an empty one stops the test before it is dereferenced.
    const std::pair<const Ref<GameObject>*, const char*> built[] = {
        {&s.popups->popupPlayLevel, "MenuPlayLevel"},
        {&s.popups->popupFinishLevel, "MenuFinishLevel"},
        {&s.popups->popupSuggestScoin, "MenuSuggestScoin"},
        {&s.popups->popupSuggestEnergy, "MenuSuggestEnergy"},
        {&s.popups->popupNotificationConfirm, "MenuNotificationConfirm"},
        {&s.popups->popupNotification, "MenuNotification"},
        {&s.popups->popupToolkitConfirm, "MenuToolkitConfirm"},
        {&s.popups->popupToolkitHelp, "MenuToolkitHelp"},
        {&s.popups->popupCommon, "MenuCommon"},
        {&s.popups->popupChangeSkin, "MenuChangeSkin"},
        {&s.popups->popupUserStats, "MenuUserStats"},
        {&s.popups->popupSetting, "MenuSetting"},
        {&s.popups->popupMapSetting, "MenuMapSetting"},
        {&s.popups->popupEvaluate, "MenuEvaluate"},
        {&s.popups->activityIndicator, "MainActivityIndicator"},
        {&s.popups->tapToPlay, "TapToPlay"},
        {&s.popups->tapToReturn, "TapToReturn"},
    };
    for (auto [field, name] : built) {
        ASSERT_TRUE(*field) << name;
        EXPECT_EQ((*field)->name, name);
        EXPECT_FALSE((*field)->activeSelf()) << name;
    }
    EXPECT_TRUE(s.popups->OpenPopupNames().empty());
}

TEST(PopupManagerTest, APopupPopsUpOverADimmedBackgroundAndShrinksAwayOnClose) {
    PopupScene s;
    GameObject* popup = s.popups->popupNotification.get();
    s.popups->OpenPopupNotification("标题", "消息", nullptr);
    ASSERT_TRUE(popup->activeSelf());
    s.w.Frames(1);
    EXPECT_LT(Scale(popup, "Popup"), 0.3f);
    EXPECT_EQ(Scale(popup, "Title"), 0) << "the title waits 0.3 s";
    // Together with the frame above this is just past 0.25 s: the body is beyond full size and has
    // yet to settle back to 1.
    s.w.Seconds(0.25);
    EXPECT_GT(Scale(popup, "Popup"), 1) << "the body overshoots";
    // About 0.6 s after opening, body and title have both settled, so exact end values can be
    // checked.
    s.w.Seconds(0.35);
    EXPECT_FLOAT_EQ(Scale(popup, "Popup"), 1);
    EXPECT_FLOAT_EQ(Scale(popup, "Title"), 1);
    EXPECT_NEAR(BgAlpha(popup), 0.7f, 1e-4f);
    EXPECT_EQ(s.popups->OpenPopupNames(), std::vector<std::string>{"MenuNotification"});

    bool closed = false;
    // The popup was opened with a null callback; this one is put in afterwards. No frame runs
    // between Cancel and the check, so the callback has to come at once and not when the animation
    // ends.
    popup->GetComponent<PopupNotification>()->cancelCallback = [&] { closed = true; };
    popup->GetComponent<PopupNotification>()->Cancel();
    EXPECT_TRUE(closed);
    s.w.Seconds(0.25);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(Scale(popup, "Title"), 0) << "the title goes first";
    // 0.25 + 0.3 = 0.55 s after Cancel the popup is inactive and gone from the list of open names.
    s.w.Seconds(0.3);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(s.popups->OpenPopupNames().empty());
}

TEST(PopupManagerTest, OpeningAnOpenPopupChangesItsTextButPlaysNoSoundAndDoesNotRestart) {
    PopupScene s;
    GameObject* popup = s.popups->popupNotification.get();
    s.popups->OpenPopupNotification("一", "第一条", nullptr);
    AudioSource* open = s.Player(SoundID::ButtonOpen);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isPlaying());
    s.w.Frames(3);
    // Both values are sampled mid-opening as the mark a restart would fall below.
    const float played = open->time(), scale = Scale(popup, "Popup");
    // Without some playing time behind it, a restarted sound would also read 0 and the comparison
    // below would prove nothing.
    ASSERT_GT(played, 0);

    s.popups->OpenPopupNotification("二", "第二条", nullptr);
    EXPECT_EQ(popup->GetComponent<PopupNotification>()->messageText->text, "第二条");
    EXPECT_FLOAT_EQ(open->time(), played) << "the open sound is not played again";
    s.w.Frames(1);
    EXPECT_GE(Scale(popup, "Popup"), scale) << "the animation goes on";
}

TEST(PopupManagerTest, APopupWithoutItsAnimatedPartsOpensAndClosesAtOnce) {
    PopupScene s;
    GameObject* bare = GameObject::Create("Bare", s.popups->transform());
    // Switched off first, so that being active afterwards can only come from OpenPopup.
    bare->SetActive(false);
    auto* anim = bare->AddComponent<PopupAnim>();
    PopupAnim::OpenPopup(bare);
    EXPECT_TRUE(bare->activeSelf());
    bool done = false;
    // No frame is run after this call: hiding the object and calling back must both happen inside
    // it.
    anim->DeactivePopupAnim(bare, [&] { done = true; });
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_TRUE(done);
}

TEST(PopupManagerTest, TheConfirmPopupPressedTwiceCallsBackOnce) {
    PopupScene s;
    int confirmed = 0, cancelled = 0;
    s.popups->OpenPopupNotificationConfirm("解锁", "确定吗？", [&] { ++confirmed; }, [&] { ++cancelled; });
    s.w.Seconds(0.6);
    GameObject* popup = s.popups->popupNotificationConfirm.get();
    s.Press(popup, "ConfirmButton");
    // The repeat, the other button and the back key all belong to the same opening, whose one
    // action the first press has used up.
    s.Press(popup, "ConfirmButton");
    s.Press(popup, "CancelButton");
    s.Back();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(s.Player(SoundID::Coin)->isPlaying());
    s.w.Seconds(0.6);
    EXPECT_FALSE(popup->activeSelf());

    // Opened again (or given new text), its buttons act again.
    s.popups->OpenPopupNotificationConfirm("解锁", "再来？", [&] { ++confirmed; }, [&] { ++cancelled; });
    s.w.Seconds(0.6);
    s.Press(popup, "CancelButton");
    EXPECT_EQ(cancelled, 1);
}

TEST(PopupManagerTest, TheBackKeyClosesTheTopPopupOnly) {
    PopupScene s;
    int cancelled = 0, noticeClosed = 0;
    // Opened first, so it lies beneath the notification opened next; the order of these two calls
    // decides which one the back key reaches first.
    s.popups->OpenPopupNotificationConfirm("一", "下面的", nullptr, [&] { ++cancelled; });
    s.popups->OpenPopupNotification("二", "上面的", [&] { ++noticeClosed; });
    s.w.Seconds(0.6);
    s.Back();
    EXPECT_EQ(noticeClosed, 1);
    EXPECT_EQ(cancelled, 0) << "one press closes one popup";
    s.Back();
    EXPECT_EQ(cancelled, 1);
    s.w.Seconds(0.6);
    EXPECT_TRUE(s.popups->OpenPopupNames().empty());
    s.Back(); // nothing open: nothing happens
    // One cancel plus one notice makes 2; a third back press that reached either callback would
    // make it 3.
    EXPECT_EQ(cancelled + noticeClosed, 2);
}

TEST(PopupManagerTest, TheBusyIndicatorShowsAtOnceAndHidesAfterItsClosingAnimation) {
    PopupScene s;
    GameObject* indicator = s.popups->activityIndicator.get();
    s.popups->ShowActivityIndicator();
    EXPECT_TRUE(indicator->activeSelf());
    s.w.Seconds(0.5);
    s.popups->HideActivityIndicator();
    s.w.Seconds(0.15);
    EXPECT_TRUE(indicator->activeSelf()) << "it fades out first";
    // 0.15 s into the closing it was still active; by 0.45 s it must be hidden.
    s.w.Seconds(0.3);
    EXPECT_FALSE(indicator->activeSelf());
    s.popups->HideActivityIndicator(); // hidden already: nothing
    s.popups->ShowActivityIndicator();
    EXPECT_TRUE(indicator->activeSelf());
}

TEST(PopupManagerTest, TheTapPromptsShowTheirHintPicturesUnlessANewPlayerIsSentToTheTutorial) {
    for (bool newPlayer : {false, true}) {
        SCOPED_TRACE(newPlayer ? "new player" : "returning player");
        PopupScene s;
        GameState::isJoinNewer = newPlayer;
        GameObject* image1 = GameObject::Create("Image1");
        GameObject* image2 = GameObject::Create("Image2");
        // Both pictures start hidden, so an active one was shown by the prompt.
        image1->SetActive(false);
        image2->SetActive(false);
        // Hidden objects are not found by name: the scene's hints are found while shown.
        s.popups->Image1 = Ref<GameObject>(image1);
        s.popups->Image2 = Ref<GameObject>(image2);
        s.popups->ShowTapToPlay();
        EXPECT_TRUE(s.popups->tapToPlay->activeSelf());
        // Image1 depends on the flag, while Image2 below is expected in both rounds.
        EXPECT_EQ(image1->activeSelf(), !newPlayer);
        s.popups->HideTapToPlay();
        EXPECT_FALSE(s.popups->tapToPlay->activeSelf());
        s.popups->ShowTapToReturn();
        EXPECT_TRUE(s.popups->tapToReturn->activeSelf());
        EXPECT_TRUE(image2->activeSelf());
        s.popups->HideTapToReturn();
        EXPECT_FALSE(s.popups->tapToReturn->activeSelf());
    }
    // The flag is static and outlives the scene; the last round leaves it true, which later tests
    // would inherit.
    GameState::isJoinNewer = false;
}

// --- the map's sprite buttons --------------------------------------------------------------------------

class NonCanvasButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("LevelButton");
        renderer = go->AddComponent<SpriteRenderer>();
        // A unit box around the origin reaches 0.5 each way, so (0.2, 0.1) is inside and (2, 0)
        // well outside.
        go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        button = go->AddComponent<NonCanvasButton>();
        // Three separate sprites share one white texture: the tests tell the button's states apart
        // by sprite pointer, not by looks.
        button->defaultSprite = Sprite::Create(Texture::White());
        button->highlightSprite = Sprite::Create(Texture::White());
        button->disableSprite = Sprite::Create(Texture::White());
        button->onButtonPress.AddListener([this] { ++fired; });
        s.w.Frames(1);
    }
    // Needs the main camera, which the scene member creates before SetUp runs.
    Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world); }
    void Touch(bool down, Vector2 world) {
        if (down)
            s.w.world().input().PressTouch(0, Screen(world));
        else
            s.w.world().input().ReleaseTouch(0, Screen(world));
        // A frame after each change lets the button see press and release separately.
        s.w.Frames(1);
    }

    PopupScene s;
    SpriteRenderer* renderer = nullptr;
    NonCanvasButton* button = nullptr;
    int fired = 0;
};

TEST_F(NonCanvasButtonTest, AButtonStartsOffAndIgnoresTouches) {
    EXPECT_FALSE(button->Interactable());
    // The sprites are assigned only after the component is added, so there was none to show at
    // that moment.
    EXPECT_EQ(renderer->sprite(), nullptr) << "no sprite was set when it was switched off on creation";
    Touch(true, {0, 0});
    Touch(false, {0, 0});
    EXPECT_EQ(fired, 0);
    // Already off, yet the call still has to apply the disabled sprite; skipping unchanged values
    // would break this.
    button->SetInteractable(false);
    EXPECT_EQ(renderer->sprite(), button->disableSprite);
}

TEST_F(NonCanvasButtonTest, APressAndReleaseInsideFiresOnce) {
    button->SetInteractable(true);
    EXPECT_EQ(renderer->sprite(), button->defaultSprite);
    Touch(true, {0.2f, 0.1f});
    EXPECT_EQ(renderer->sprite(), button->highlightSprite);
    Touch(false, {0.2f, 0.1f});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(renderer->sprite(), button->defaultSprite);
}

TEST_F(NonCanvasButtonTest, SlidingOffBeforeTheReleaseDoesNotFire) {
    button->SetInteractable(true);
    Touch(true, {0, 0});
    s.w.world().input().MoveTouch(0, Screen({2, 0}));
    // The slide gets its own frame, so the finger is seen outside before it lifts.
    s.w.Frames(1);
    Touch(false, {2, 0});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(renderer->sprite(), button->defaultSprite);
    // A press that began outside does not fire on a release inside either.
    Touch(true, {2, 0});
    // The count stays 0 although this release lands on the button: the press has to start there
    // too.
    Touch(false, {0, 0});
    EXPECT_EQ(fired, 0);
}

} // namespace
} // namespace qt
