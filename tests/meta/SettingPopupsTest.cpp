// The settings popups and the statistics popup: the switches saved at once and shown as the
// record has them, the level standing still while the level's popup is open (and staying so
// while the in-level menu holds it), quitting to the map, the tutorial button while this build
// has no tutorial, the map's sign-in and sign-out with the server's answers, and the lifetime
// figures with the signed-in player's picture.

#include "app/MainMenuScene.h"
#include "core/Common.h"
#include "core/Helper.h"
#include "core/Settings.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupCommon.h"
#include "meta/PopupMapSetting.h"
#include "meta/PopupSetting.h"
#include "meta/PopupUserStats.h"
#include "online/ApiManager.h"
#include "play/MapManager.h"
#include "tests/meta/PopupScene.h"
#include "tests/play/GUIControllerLevel.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::GUIControllerLevel;
using test::PopupScene;

// Opens the settings and statistics popups, presses their buttons by child name and checks what
// each press leaves in the in-memory UserData, in the record on disk and in the widgets.
// PopupScene supplies the popups without a level, GUIControllerLevel a running level, and
// RecordingTransport holds requests until a test answers them. The usual order is to prepare the
// record, open the popup, let 0.6 seconds pass, press, and then look. Saved() loads the file into
// a new UserData, so a value that changed in memory but was not written fails its check.
UserData Saved() {
    UserData saved;
    EXPECT_TRUE(Helper::Load(UserData::UserDataFile, saved));
    return saved;
}

std::string TextOf(GameObject* popup, const char* name) { return Global::FindChild<Text>(popup, name)->text; }

// The table of member pointers lets one body cover the two switches in both popups. A case starts
// with both switches on, so the first press must give off and the second must give on again.
TEST(SettingSwitchTest, FlippingASwitchTwiceReturnsRecordAndPictureSavingEachTime) {
    struct Case {
        const char* popup;
        const char* toggle;
        bool (UserData::*value)() const;
        bool (SoundManager::*sound)() const;
    };
    const Case cases[] = {
        {Settings::PopupSetting, "BGMToggle", &UserData::BGMOn, &SoundManager::MusicEnabled},
        {Settings::PopupSetting, "SFXToggle", &UserData::SFXOn, &SoundManager::SoundEnabled},
        {PopupManager::PopupMapSetting, "BGMToggle", &UserData::BGMOn, &SoundManager::MusicEnabled},
        {PopupManager::PopupMapSetting, "SFXToggle", &UserData::SFXOn, &SoundManager::SoundEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.toggle);
        // Built inside the loop, so the popup and scene of one case are gone before the next case
        // opens its own.
        PopupScene s;
        // Set before the popup opens, because the picture is expected to show the on sprite as
        // soon as the popup is up.
        UserData::Instance().SetBGMOn(true);
        UserData::Instance().SetSFXOn(true);
        // Wrapping one side in std::string compares the text; two const char* operands would
        // compare addresses.
        if (c.popup == std::string(Settings::PopupSetting))
            s.popups->OpenPopupSetting();
        else
            s.popups->OpenPopupMapSetting();
        s.w.Seconds(0.6);
        GameObject* popup = s.Find(c.popup);
        auto* settings = popup->GetComponent<SettingPopup>();
        auto* picture = Global::FindChild<UIImage>(popup, c.toggle);
        EXPECT_EQ(picture->sprite, settings->onSprite);

        s.Press(popup, c.toggle);
        // The inner parentheses are required: a call binds tighter than .*, so the member pointer
        // has to be applied to the object first.
        EXPECT_FALSE((UserData::Instance().*c.value)());
        EXPECT_FALSE((Saved().*c.value)()) << "saved at once";
        // The record alone is not enough: the switch has to reach SoundManager as well.
        EXPECT_FALSE((SoundManager::Instance()->*c.sound)());
        EXPECT_EQ(picture->sprite, settings->offSprite);

        s.Press(popup, c.toggle);
        EXPECT_TRUE((UserData::Instance().*c.value)());
        EXPECT_TRUE((Saved().*c.value)());
        EXPECT_TRUE((SoundManager::Instance()->*c.sound)());
        EXPECT_EQ(picture->sprite, settings->onSprite);
        EXPECT_TRUE(popup->activeSelf()) << "the switches do not close the popup";
    }
}

// Starts with a running level and no popup. The popup pointer does not own its object and stays
// null until a test opens the settings.
class LevelSettingTest : public ::testing::Test {
protected:
    /// As the in-level menu's settings button does.
    void OpenSettings() {
        level.gui->OpenSetting();
        level.w.Seconds(0.6);
        popup = PopupManager::Instance()->popupSetting.get();
    }
    void Press(const char* button) { level.Click(std::string(button)); }
    // Both signs must agree for a pause: the level's own flag and a zero time scale on the "Root"
    // clock.
    bool Paused() const { return level.common->isGamePause && GUIControllerLevel::Clock("Root").localTimeScale() == 0; }

    GUIControllerLevel level{{}};
    GameObject* popup = nullptr;
};

// The pause is also measured by its effect: the snake's head must be at the same place after one
// second of frames. The head position is read once the popup has finished opening, so movement
// during the opening does not count.
TEST_F(LevelSettingTest, TheLevelStandsStillWhileItIsOpen) {
    OpenSettings();
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_TRUE(Paused());
    const Vector2 head = level.HeadPosition();
    level.w.Seconds(1);
    EXPECT_EQ(level.HeadPosition(), head);
    Press("CloseButton");
    level.w.Seconds(0.6);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(Paused());
}

// Here the pause has two holders, the in-level menu and the settings popup above it. Closing the
// popup must give up its own hold without resuming the level under the menu.
TEST_F(LevelSettingTest, ClosingWhileTheInLevelMenuIsOpenKeepsTheLevelPaused) {
    level.Click("MenuButton");
    ASSERT_TRUE(level.gui->isMenuShowed);
    level.Click("SettingButton");
    level.w.Seconds(0.6);
    // The popup comes from the menu's own button here and not from OpenSettings(), so the pointer
    // is fetched by hand.
    popup = PopupManager::Instance()->popupSetting.get();
    ASSERT_TRUE(popup->activeSelf());
    Press("CloseButton");
    level.w.Seconds(0.6);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(Paused());
}

TEST_F(LevelSettingTest, QuittingBeforeTheOpeningTutorialMarksItDoneSoPlayLeadsToTheMap) {
    // Both scenes must be registered before a button asks for them. The map needs no builder
    // because just its name is checked, while "Play" gets the real main menu because its
    // PlayButton is pressed later.
    level.w.world().AddScene(Settings::MapSelectScene, nullptr);
    level.w.world().AddScene("Play", [](const Scene&) { MainMenuScene::Build(); });
    // Guards the premise: if the flag were already set, the two checks after the press would prove
    // nothing about quitting.
    ASSERT_FALSE(UserData::Instance().CompleteBeginTutorial());
    OpenSettings();
    Press("QuitButton");
    EXPECT_TRUE(UserData::Instance().CompleteBeginTutorial());
    EXPECT_TRUE(Saved().CompleteBeginTutorial());
    // Time for the scene change to finish; the active scene's name is read after it.
    level.w.Seconds(1.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, Settings::MapSelectScene);

    SceneManager::LoadScene("Play");
    // The loaded scene needs frames to come up before its PlayButton can be found and clicked.
    level.w.Frames(2);
    // With the tutorial marked done, the main menu must lead to the map and not into the opening
    // level.
    level.Click("PlayButton");
    level.w.Seconds(1.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, Settings::MapSelectScene);
}

TEST_F(LevelSettingTest, ReplayLoadsTheLevelAgainAndTheTutorialButtonWaitsForItsScene) {
    OpenSettings();
    // Capturing starts after the popup is open, so the message found belongs to the button press.
    test::LogCapture log;
    Press("TutorialButton");
    EXPECT_TRUE(log.Contains("no scene 'Tutorial1' yet"));
    // The popup closes even though no scene was loaded, which is why it is opened again below for
    // the replay.
    level.w.Seconds(0.6);
    EXPECT_FALSE(popup->activeSelf());

    OpenSettings();
    // Kept for its address alone. The reload may destroy the object, so the pointer is compared
    // afterwards and not dereferenced.
    GameObject* oldHead = level.head;
    Press("ReplayButton");
    level.w.Seconds(1.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    EXPECT_NE(GameObject::Find("SnakeHead"), oldHead) << "a fresh level";
}

// Opens the map's settings popup over a recorded network whose reachability the test controls.
// Requests stay in the transport's list after being answered, so index 0 is the first one sent and
// index 1 the second.
class MapSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads the member at the time of the call, so a test can go offline or online simply by
        // assigning to it.
        Helper::SetReachability([this] { return online; });
        net = test::RecordingTransport::Install(s.w.world());
        s.popups->OpenPopupMapSetting();
        s.w.Seconds(0.6);
        popup = s.Find(PopupManager::PopupMapSetting);
        settings = popup->GetComponent<PopupMapSetting>();
    }
    // The callback captures this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { Helper::SetReachability(nullptr); }
    // The HTTP status is 200 in all cases; acceptance or refusal is told by the "code" inside the
    // body. Half a second of frames then lets the popup handle the reply.
    void Answer(std::size_t index, const std::string& body) {
        net->Reply(index, {200, body, {}});
        s.w.Seconds(0.5);
    }
    bool Busy() { return s.popups->activityIndicator->activeSelf(); }

    bool online = true;
    PopupScene s;
    test::RecordingTransport* net = nullptr;
    GameObject* popup = nullptr;
    PopupMapSetting* settings = nullptr;
};

TEST_F(MapSignInTest, SignInThenOutSwitchesTheButtonWithTheServersAnswers) {
    EXPECT_EQ(settings->FBButton->sprite, settings->loginSprite);
    s.Press(popup, "FBButton");
    EXPECT_TRUE(Busy());
    ASSERT_EQ(net->requests().size(), 1u);
    // The coin figures follow the coin rule: 40 earned minus 10 used leaves the 30 in "scoins".
    Answer(0, R"({"code":200,"message":"OK","result":{"message":"Signed in as Ann","name":"Ann","avatar":"",)"
              R"("access_token":"t","levels":[{"level_id":1,"score":900,"star":1}],"highest_level":1,"food":4,)"
              R"("reverse_food":0,"shield":0,"died":1,"scoins":30,"scoins_earn":40,"scoins_used":10,"energies":9,)"
              R"("friends":[]}})");
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(UserData::Instance().IsFBLogin());
    EXPECT_EQ(settings->FBButton->sprite, settings->logoutSprite);

    s.Press(popup, "FBButton");
    // Exactly two requests, so handling the sign-in reply has not sent one of its own.
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(net->requests()[1].method, "DELETE");
    Answer(1, R"({"code":200,"message":"OK","result":{}})");
    EXPECT_FALSE(Busy());
    EXPECT_EQ(settings->FBButton->sprite, settings->loginSprite);
    // The sign-out must clear the record too, not just change the button's picture.
    EXPECT_FALSE(UserData::Instance().IsFBLogin());
}

// Covers two failures that must end alike. Offline, no request goes out at all; refused, one goes
// out and its answer carries a code other than 200. Both leave the player signed out with the
// login picture.
TEST_F(MapSignInTest, OfflineOrRefusedTheButtonStaysAndTheIndicatorGoes) {
    online = false;
    s.Press(popup, "FBButton");
    s.w.Seconds(0.5);
    EXPECT_TRUE(net->requests().empty());
    EXPECT_FALSE(Busy());
    EXPECT_EQ(settings->FBButton->sprite, settings->loginSprite);

    online = true;
    // Called on the component without a press. Finding a single request afterwards also shows that
    // the offline attempt left nothing waiting to be sent.
    settings->LoginFB();
    ASSERT_EQ(net->requests().size(), 1u);
    Answer(0, R"({"code":400,"message":"refused"})");
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(UserData::Instance().IsFBLogin());
    EXPECT_EQ(settings->FBButton->sprite, settings->loginSprite);
}

TEST(MapSettingTest, MainMenuLeavesForThePlayScene) {
    PopupScene s;
    // An empty scene is enough, since the check reads nothing but the active scene's name.
    s.w.world().AddScene("Play", nullptr);
    s.popups->OpenPopupMapSetting();
    s.w.Seconds(0.6);
    s.Press(s.Find(PopupManager::PopupMapSetting), "MainMenuButton");
    s.w.Seconds(1.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
}

TEST(UserStatsTest, ShowsTotalsAndCountersAndTheNameOnlyWhenSignedIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "not signed in");
        PopupScene s;
        UserData& data = UserData::Instance();
        // The totals are sums over the maps: scores 12000 + 8500 = 20500 and stars 3 + 2 = 5.
        data.MapsData().emplace_back(1, 12000, 3);
        data.MapsData().emplace_back(2, 8500, 2);
        data.SetFoodEat(41);
        data.SetReverseFoodEat(6);
        data.SetShieldEat(3);
        data.SetDied(17);
        data.SetIsFBLogin(signedIn);
        // The name is set in both passes, so when it is hidden the cause is the sign-in flag and
        // not a missing name.
        data.SetUsername("Mei");
        s.popups->OpenPopupUserStats();
        s.w.Seconds(0.6);
        GameObject* popup = s.popups->popupUserStats.get();
        EXPECT_EQ(TextOf(popup, "ScoresValue"), "20500");
        EXPECT_EQ(TextOf(popup, "StarsValue"), "5");
        EXPECT_EQ(TextOf(popup, "FoodValue"), "41");
        EXPECT_EQ(TextOf(popup, "ReverseFoodValue"), "6");
        EXPECT_EQ(TextOf(popup, "ShieldValue"), "3");
        EXPECT_EQ(TextOf(popup, "DiedValue"), "17");
        // Relies on FindChild returning inactive children too, because the pointer is used even in
        // the pass where the name is hidden.
        GameObject* name = Global::FindChild(popup, "Username");
        EXPECT_EQ(name->activeSelf(), signedIn);
        EXPECT_EQ(Global::FindChild(popup, "LogoutButton")->activeSelf(), signedIn);
        if (signedIn) {
            EXPECT_EQ(name->GetComponent<Text>()->text, "Mei");
        }
        s.Back();
        s.w.Seconds(0.6);
        EXPECT_FALSE(popup->activeSelf());
    }
}

TEST(UserStatsTest, SignedInThePictureArrivesAndSigningOutHidesItsButton) {
    // Declared before the scene, so it is destroyed after it and the connection counts as present
    // for the scene's whole life.
    test::OnlineForTheTest online;
    PopupScene s;
    test::RecordingTransport* net = test::RecordingTransport::Install(s.w.world());
    UserData& data = UserData::Instance();
    data.SetIsFBLogin(true);
    data.SetUsername("Mei");
    data.SetAvatarUrl("http://pictures.example/me?size=100");
    // With the record's flag and this one set by hand the player counts as signed in without a
    // sign-in request, so the first request recorded is the one for the picture.
    ApiManager::Instance()->isServerLogin = true;
    s.popups->OpenPopupUserStats();
    s.w.Seconds(0.6);
    auto* stats = s.popups->popupUserStats->GetComponent<PopupUserStats>();
    const auto defaultFace = stats->avatar->sprite;
    ASSERT_EQ(net->requests().size(), 1u);
    // The address already has a query, so the extra parameter is joined with "&" and not "?".
    EXPECT_EQ(net->requests()[0].url, "http://pictures.example/me?size=100&redirect=false");
    net->Reply(0, {200, test::PngBytes(s.w.dataDir(), 8, 8), {}});
    s.w.Frames(1);
    EXPECT_NE(stats->avatar->sprite, defaultFace) << "the downloaded picture shows";

    s.Press(s.popups->popupUserStats.get(), "LogoutButton");
    EXPECT_TRUE(s.popups->activityIndicator->activeSelf());
    // At least two, not exactly two: later requests are tolerated, but the one right after the
    // picture must be the sign-out.
    ASSERT_GE(net->requests().size(), 2u);
    EXPECT_EQ(net->requests()[1].method, "DELETE");
    net->Reply(1, {200, R"({"code":200,"message":"OK","result":{}})", {}});
    s.w.Seconds(0.5);
    EXPECT_FALSE(s.popups->activityIndicator->activeSelf());
    EXPECT_FALSE(data.IsFBLogin());
    // The button goes while the popup is still open, without opening it again.
    EXPECT_FALSE(stats->logoutButton->activeSelf());
}

} // namespace
} // namespace qt
