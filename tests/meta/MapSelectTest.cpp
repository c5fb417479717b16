// The map scene: buttons and stars as the record has them, the outcome of a finished level played
// back on arrival (stars one by one with their sounds, ten coins per new star, the next level
// unlocked and pressed), the chapter unlocks, friends on the map, scrolling by the wheel and by
// dragging with the camera in step, and the back key.

#include "core/LevelEntry.h"
#include "core/Settings.h"
#include "core/StringConstrain.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "meta/CameraMovement.h"
#include "meta/EnergyDisplay.h"
#include "meta/PopupPlayLevelController.h"
#include "play/StatsManager.h"
#include "tests/meta/MapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace qt {
namespace {

using test::MapScene;

/// Seconds after arrival at which things first happened.
struct Timeline {
    // Label to seconds. A label that is absent means the thing did not happen while it was
    // watched.
    std::map<std::string, double> at;
    // Watch() calls this every frame with conditions that stay true for long, so just the first
    // time is kept and later calls change nothing.
    void Mark(const std::string& what, bool happened, double now) {
        if (happened && !at.count(what)) at[what] = now;
    }
    // Empty when nothing was marked. A label spelled differently from those Watch() builds is
    // empty too, so an expectation that something did not happen passes on a typing error.
    std::optional<double> When(const std::string& what) const {
        auto it = at.find(what);
        return it == at.end() ? std::nullopt : std::optional<double>(it->second);
    }
};

/// Runs the map for `seconds` after its first frame, noting when each level's stars light, when
/// the star sounds start and when the play popup opens (and for which level).
Timeline Watch(MapScene& s, double seconds, const std::vector<int>& levels) {
    Timeline t;
    std::map<SoundID, float> lastTime;
    // Rounded rather than cut off, so that a quotient falling just below a whole number does not
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / test::TestWorld::kFrame));
    for (int frame = 1; frame <= frames; ++frame) {
        s.w.Frames(1);
        const double now = frame * test::TestWorld::kFrame;
        for (int level : levels) {
            const std::string name = "level " + std::to_string(level);
            // Counts lit stars instead of looking at single slots: with two lit, star 1 and star 2
            // are both marked. Stars already lit on arrival are therefore marked on the first
            // watched frame.
            for (int n = 1; n <= 3; ++n) t.Mark(name + " star " + std::to_string(n), s.LitStars(level) >= n, now);
            t.Mark(name + " playable", s.Button(level)->Interactable(), now);
        }
        for (SoundID id : {SoundID::Star1, SoundID::Star2, SoundID::Star3}) {
            AudioSource* player = s.Player(id);
            // A start is a playback position that jumped back and is still near zero. An idle
            // player is stored as 1e9, so a first position of 0.02 counts as a start, while 0.04
            // on the next frame does not, being later than 0.02. A player missing from the map
            // reads as 0, so a sound already under way when the watch begins is not taken for a
            // new one.
            const bool started = player->isPlaying() && player->time() < lastTime[id] + 1e-4f && player->time() < 0.05f;
            // The number in the label is the distance from Star1, which needs the three star
            // sounds to be consecutive in SoundID.
            t.Mark("sound Star" + std::to_string(static_cast<int>(id) - static_cast<int>(SoundID::Star1) + 1), started, now);
            lastTime[id] = player->isPlaying() ? player->time() : 1e9f;
        }
        // The level is part of the label, so a popup that opens for the wrong level leaves the
        // expected label empty.
        if (s.popups->popupPlayLevel->activeSelf())
            t.Mark("play popup for level " + std::to_string(s.popups->GetCurrentLevel()), true, now);
    }
    return t;
}

// The assertion guards the dereference below it. It leaves this helper alone, and the calling test
// goes on to its next expectation.
void ExpectAbout(const Timeline& t, const std::string& what, double seconds) {
    auto when = t.When(what);
    ASSERT_TRUE(when) << what << " never happened";
    EXPECT_NEAR(*when, seconds, 0.05) << what;
}

TEST(MapSelectTest, AFreshRecordOpensLevelOneOnlyWithNoStarsAndNoChapterThreeUnlock) {
    // More than the default 30 buttons, because level 55 is looked at below.
    MapScene s(55);
    s.Open();
    EXPECT_EQ(s.Playable(), std::vector<int>{1});
    for (int level : {1, 2, 25, 55}) EXPECT_EQ(s.LitStars(level), 0);
    EXPECT_FALSE(s.map->unlockChapter3->activeSelf());
    EXPECT_TRUE(s.map->unlockChapter2->activeSelf());
    EXPECT_EQ(s.map->passedLevels(), 0);
}

TEST(MapSelectTest, StoredStarsShowAtOnceAndTheNextLevelOpens) {
    MapScene s;
    s.Played({3, 1, 2});
    s.Open();
    EXPECT_EQ(s.Playable(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(s.LitStars(1), 3);
    EXPECT_EQ(s.LitStars(2), 1);
    EXPECT_EQ(s.LitStars(3), 2);
    EXPECT_EQ(s.LitStars(4), 0);
    EXPECT_EQ(s.maps->currentLevelPlayed, -1);
    EXPECT_EQ(s.map->passedLevels(), 3);
    s.w.Seconds(3);
    EXPECT_FALSE(s.popups->popupPlayLevel->activeSelf()) << "arriving from the menu presses nothing";
}

TEST(MapSelectTest, ArrivingFromTheMenuTheMapScrollsToTheNextLevelToPlay) {
    MapScene s;
    // Eleven finished levels make level 12 the next one to play, which is far enough up the map to
    // need scrolling.
    s.Played(std::vector<int>(11, 2));
    s.Open();
    s.w.Seconds(1.1);
    const Vector2 next = MapScene::OnScreen(s.Button(12)->transform()->position());
    EXPECT_GT(next.y, 400);
    EXPECT_LT(next.y, 900);
    EXPECT_FALSE(s.popups->popupPlayLevel->activeSelf());
}

TEST(MapSelectTest, TheFirstWinOfLevelSevenLightsTwoStarsAddsTwentyCoinsAndPressesLevelEight) {
    MapScene s;
    s.Played({3, 3, 3, 3, 3, 3});
    UserData::Instance().SetEarnScoin(100);
    UserData::Instance().SetScoin(100);
    // The state a level leaves behind: which one was played and how many stars it had before.
    // FinishLevel() needs both in place, and all of it has to happen before Open(), whose first
    // frame starts the arrival.
    s.maps->currentLevelPlayed = 7;
    s.maps->currentLevelStar = 0;
    s.maps->FinishLevel(5000, 2);
    // The flag is set by the win and is down again after the arrival has been played, as checked
    // further below.
    ASSERT_TRUE(s.maps->isNewLevelUnlock);
    s.Open();

    EXPECT_EQ(s.LitStars(7), 0) << "the new stars wait for their animation";
    EXPECT_FALSE(s.Button(8)->Interactable());
    Timeline t = Watch(s, 4, {7, 8});
    ExpectAbout(t, "level 7 star 1", 1.5);
    ExpectAbout(t, "level 7 star 2", 2.0);
    EXPECT_FALSE(t.When("level 7 star 3"));
    ExpectAbout(t, "sound Star1", 1.5);
    ExpectAbout(t, "sound Star2", 2.0);
    EXPECT_FALSE(t.When("sound Star3"));
    ExpectAbout(t, "level 8 playable", 2.0);
    ExpectAbout(t, "play popup for level 8", 3.5);
    // Two new stars at ten coins each: 100 + 20 = 120, in the earned total as well as in the
    // balance.
    EXPECT_EQ(UserData::Instance().EarnScoin(), 120);
    EXPECT_EQ(UserData::Instance().Scoin(), 120);
    EXPECT_FALSE(s.maps->isNewLevelUnlock);

    // The map scrolled so that level 8 is in view above the middle of the screen.
    const Vector2 eight = MapScene::OnScreen(s.Button(8)->transform()->position());
    EXPECT_GT(eight.y, 400);
    EXPECT_LT(eight.y, 900);
}

TEST(MapSelectTest, ReplayingLevelThreeFromOneToThreeStarsLightsOnlyTheNewOnes) {
    MapScene s;
    s.Played({3, 2, 1, 2, 2});
    UserData::Instance().SetEarnScoin(40);
    UserData::Instance().SetScoin(40);
    s.maps->currentLevelPlayed = 3;
    // Matches the one star entered for level 3 above. The difference from the three now won is
    // what gets animated and paid.
    s.maps->currentLevelStar = 1;
    s.maps->FinishLevel(9000, 3);
    s.Open();

    EXPECT_EQ(s.LitStars(3), 1) << "the star it had shows at once";
    Timeline t = Watch(s, 3.5, {3});
    ExpectAbout(t, "level 3 star 2", 1.5);
    ExpectAbout(t, "level 3 star 3", 2.0);
    // Sounds are numbered by new stars and not by slot, so the star in slot 2 comes with the first
    // sound.
    ExpectAbout(t, "sound Star1", 1.5);
    ExpectAbout(t, "sound Star2", 2.0);
    EXPECT_FALSE(t.When("sound Star3"));
    // Three stars less the one already held leaves two new ones, so 40 + 20 = 60.
    EXPECT_EQ(UserData::Instance().EarnScoin(), 60);
    EXPECT_FALSE(t.When("play popup for level 6")) << "no level was opened";
    // Level 6 was open before the replay, since the record already reached level 5.
    EXPECT_EQ(s.Playable(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(MapSelectTest, AReplayWithFewerStarsAndAHigherScoreShowsTheLowerCountWithoutAnimation) {
    MapScene s;
    s.Played({3, 2, 3});
    // Read from the record instead of written as a number, so the test does not depend on what a
    // fresh record starts with.
    const int earned = UserData::Instance().EarnScoin();
    s.maps->currentLevelPlayed = 3;
    s.maps->currentLevelStar = 3;
    // The score of 5000 beats the stored 1000, so the entry is replaced together with its stars,
    // three becoming one. With no star gained there is nothing to animate or pay.
    s.maps->FinishLevel(5000, 1);
    s.Open();
    Timeline t = Watch(s, 3, {3});
    EXPECT_EQ(s.LitStars(3), 1);
    EXPECT_FALSE(t.When("sound Star1"));
    EXPECT_EQ(UserData::Instance().EarnScoin(), earned);
}

} // namespace
} // namespace qt

namespace qt {
namespace {

using test::MapScene;

// Walks the highest level across both chapter ends. Reaching 25 removes the chapter-2 button,
// reaching 24 brings the chapter-3 one, and reaching 50 removes that as well.
TEST(MapSelectTest, TheChapterUnlockButtonsFollowTheHighestLevel) {
    struct Case {
        int hightest;
        bool chapter2, chapter3;
    };
    // At 24 both show: the chapter-2 button keeps the scene's state, the chapter-3 one appears.
    for (const Case c : {Case{3, true, false}, Case{24, true, true}, Case{25, false, true}, Case{49, false, true},
                         Case{50, false, false}}) {
        SCOPED_TRACE("highest level " + std::to_string(c.hightest));
        // A new scene for each case, which also resets the record. With 55 buttons even the last
        // case has a level 51 to open.
        MapScene s(55);
        s.Played(std::vector<int>(c.hightest, 1));
        s.Open();
        EXPECT_EQ(s.map->unlockChapter2->activeSelf(), c.chapter2);
        EXPECT_EQ(s.map->unlockChapter3->activeSelf(), c.chapter3);
        EXPECT_EQ(s.map->unlockChapter2Price->activeSelf(), c.chapter2) << "the price shows with its button";
        EXPECT_EQ(s.map->unlockChapter3Price->activeSelf(), c.chapter3);
        // All finished levels plus the next one: a highest level of 24 leaves 25 buttons to press.
        EXPECT_EQ(static_cast<int>(s.Playable().size()), c.hightest + 1);
    }
}

TEST(MapSelectTest, UpToThreeFriendsShowOnALevelAndMoreShowNone) {
    MapScene s;
    s.Open();
    using Friend = MapSelectionController::FriendOnMap;
    auto shown = [&](int level) {
        std::vector<bool> slots;
        for (const char* name : {"Friend1", "Friend2", "Friend3"})
            slots.push_back(Global::FindChild(s.Button(level)->gameObject(), name)->activeSelf());
        return slots;
    };
    // Friends are handed straight to the map here, without a server reply, and the slots change
    // within the call, with no frame in between.
    s.map->ShowFriends(2, {Friend{"a", "http://x/a"}, Friend{"b", "http://x/b"}});
    s.map->ShowFriends(3, std::vector<Friend>(4, Friend{"c", "http://x/c"}));
    // The scene has 30 levels, so this one has no button. The call has to pass without effect on
    // the others.
    s.map->ShowFriends(99, {Friend{"d", "http://x/d"}});
    EXPECT_EQ(shown(2), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(shown(3), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(1), (std::vector<bool>{false, false, false}));
}

TEST(MapSelectTest, AChapterUnlockAsksForCoinsOrConfirmationThenOpensTheNextChapter) {
    MapScene s(30);
    s.Played({3, 3, 3});
    UserData::Instance().SetEarnScoin(300);
    UserData::Instance().SetScoin(300);
    s.Open();
    s.map->UnlockChapter2();
    EXPECT_EQ(s.popups->OpenPopupNames(), std::vector<std::string>{"MenuSuggestScoin"});
    // The message names the missing amount: a price of 1000 less the 300 held gives 700.
    EXPECT_EQ(Global::FindChild<Text>(s.popups->popupSuggestScoin.get(), "Message")->text,
              StringConstrain::UnlockMapInsufficientMsgFormat(700));
    s.Key(KeyCode::Escape);
    s.w.Seconds(0.6);

    // The map is already open, so the new amount goes to StatsManager as well as to the record.
    UserData::Instance().SetEarnScoin(1200);
    StatsManager::Instance()->SetEarnScoin(1200);
    s.map->UnlockChapter2();
    GameObject* confirm = s.popups->popupNotificationConfirm.get();
    ASSERT_TRUE(confirm->activeSelf());
    EXPECT_EQ(Global::FindChild<Text>(confirm, "TitleText")->text, "解锁章节 2");
    // Lets the dialog finish opening before its button is pressed.
    s.w.Seconds(0.6);
    s.Press(Global::FindChild(confirm, "ConfirmButton"));
    // The purchase takes effect with the press: 1200 - 1000 = 200 coins remain, and the highest
    // level jumps from 3 to 25 as if the whole chapter had been finished.
    EXPECT_EQ(UserData::Instance().Scoin(), 200);
    EXPECT_EQ(UserData::Instance().HightestLevel(), 25);
    EXPECT_TRUE(s.maps->CheckLevel(25));
    EXPECT_FALSE(s.map->unlockChapter2->activeSelf());

    // Level 26 opens with its effect and is pressed for the player.
    s.w.Seconds(2.4);
    EXPECT_TRUE(s.Button(26)->Interactable());
    EXPECT_FALSE(s.popups->popupPlayLevel->activeSelf());
    s.w.Seconds(1.6);
    EXPECT_TRUE(s.popups->popupPlayLevel->activeSelf());
    EXPECT_EQ(s.popups->GetCurrentLevel(), 26);
}

TEST(MapSelectTest, ALevelButtonOpensThePlayPopupButNotThroughADialogOrAfterADrag) {
    MapScene s;
    s.Played({2, 2});
    s.Open();
    // Level 3 is the next one after the two finished levels, so it is the last that can be
    // pressed.
    s.TapLevel(3);
    s.TapLevel(5); // still locked
    EXPECT_EQ(s.popups->GetCurrentLevel(), 3);
    s.w.Seconds(0.6);
    ASSERT_TRUE(s.popups->popupPlayLevel->activeSelf());
    s.TapLevel(1); // under the popup's dimmed background
    EXPECT_EQ(s.popups->GetCurrentLevel(), 3);
    s.Key(KeyCode::Escape);
    s.w.Seconds(0.6);
    ASSERT_FALSE(s.popups->popupPlayLevel->activeSelf());

    // A press on level 2 that drags the map is a scroll, not a press.
    const Vector2 from = MapScene::OnScreen(s.Button(2)->transform()->position());
    s.w.world().input().PressTouch(0, from);
    // Ten moves of 20 pixels carry the finger 200 pixels down, one move per frame, and the release
    // happens where the last move ended.
    for (int step = 1; step <= 10; ++step) {
        s.w.Frames(1);
        s.w.world().input().MoveTouch(0, from + Vector2{0, -20.0f * step});
    }
    s.w.Frames(1);
    s.w.world().input().ReleaseTouch(0, from + Vector2{0, -200});
    s.w.Seconds(0.3);
    EXPECT_FALSE(s.popups->popupPlayLevel->activeSelf());
}

TEST(MapSelectTest, TheWheelAndADragScrollTheMapWithTheCameraInStep) {
    MapScene s;
    s.Open();
    Camera* camera = Camera::main();
    auto* movement = camera->GetComponent<CameraMovement>();
    auto inStep = [&] {
        // Content and camera run in opposite directions: when the content goes down by some
        // amount, the camera rises by that amount times `distance`, which converts UI units to
        // world units. At ContentOrigin the camera stands at 0.
        const float expected = -movement->distance * (s.map->mapContentPanel->anchoredPosition().y - CameraMovement::ContentOrigin);
        EXPECT_NEAR(camera->transform()->position().y, expected, 1e-3f);
    };
    // Where level 1 shows before any scrolling, to measure later how far the world moved on
    // screen.
    const Vector2 levelOne = MapScene::OnScreen(s.Button(1)->transform()->position());
    const float bottom = camera->transform()->position().y;
    inStep();

    s.w.world().input().Scroll({0, -3}); // towards the player: already at the bottom
    s.w.Frames(2);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, bottom);
    s.w.world().input().Scroll({0, 2});
    s.w.Frames(2);
    inStep();
    // Two wheel notches move the content by two WheelSteps, and `distance` turns that into camera
    // travel.
    EXPECT_NEAR(camera->transform()->position().y - bottom, 2 * MapSelectionController::WheelStep * movement->distance, 1e-3f);
    // The world moved on screen exactly as far as the content.
    EXPECT_NEAR(MapScene::OnScreen(s.Button(1)->transform()->position()).y, levelOne.y - 2 * MapSelectionController::WheelStep, 0.5f);

    // Dragging the map down shows what lies above; the camera keeps up every frame.
    const float before = camera->transform()->position().y;
    s.w.world().input().PressTouch(0, {375, 400});
    // Twelve moves of 30 pixels take the finger from 400 down to 40. The check comes after the
    // frame that handles the move, so a camera lagging one frame behind would fail it.
    for (int step = 1; step <= 12; ++step) {
        s.w.Frames(1);
        s.w.world().input().MoveTouch(0, {375, 400 - 30.0f * step});
        s.w.Frames(1);
        inStep();
    }
    s.w.world().input().ReleaseTouch(0, {375, 40});
    // Checked again after the release, since the content may go on moving once the finger is up.
    s.w.Seconds(1);
    inStep();
    EXPECT_GT(camera->transform()->position().y, before);
}

TEST(MapSelectTest, TheBackKeyAsksBeforeLeavingAndClosesAnOpenPopupFirst) {
    MapScene s;
    s.Open();
    s.popups->OpenPopupPlayLevel(1);
    s.w.Seconds(0.6);
    s.Key(KeyCode::Escape);
    // A popup stays in the list while it closes. Had the key asked about leaving as well, the
    // confirmation would be listed beside it.
    EXPECT_TRUE(s.popups->OpenPopupNames() == std::vector<std::string>{"MenuPlayLevel"}) << "closing, not asking";
    s.w.Seconds(0.6);
    EXPECT_TRUE(s.popups->OpenPopupNames().empty());

    s.Key(KeyCode::Escape);
    EXPECT_EQ(s.popups->OpenPopupNames(), std::vector<std::string>{"MenuNotificationConfirm"});
    s.w.Seconds(0.6);
    s.Key(KeyCode::Escape); // the question closes: the player stays
    s.w.Seconds(0.6);
    EXPECT_TRUE(s.popups->OpenPopupNames().empty());
}

// --- energy ----------------------------------------------------------------------------------------

class EnergyOnTheMap : public ::testing::Test {
protected:
    void SetUp() override {
        // The energy clock reads `now` from the fixture, so a test moves time by changing that
        // field. It is set before the scene is built in the test body, so the first evaluation
        // already uses it.
        StatsManager::SetClock([this] { return now; });
    }
    // The clock function holds a pointer to this fixture and must not stay installed once the
    // fixture is gone.
    void TearDown() override { StatsManager::SetClock(nullptr); }
    std::string Shown(const char* name) { return GameObject::Find(name)->GetComponent<Text>()->text; }

    // In seconds, and independent of the frames a scene runs: waiting with Seconds() does not
    // advance it.
    double now = 1'800'000'000;
};

TEST_F(EnergyOnTheMap, TheCountAndALiveCountdownThatCreditsTheUnitWhenItReachesZero) {
    MapScene s;
    UserData::Instance().SetEnergy(7);
    // A unit takes 900 seconds. 2000 seconds hold two units and 200 seconds over, so 7 becomes 9
    // and 700 seconds, or 11:40, are left for the next.
    UserData::Instance().SetEnergyStartSeconds(now - 2000);
    s.Open();
    EXPECT_EQ(UserData::Instance().Energy(), 9) << "the first evaluation credits two units";
    EXPECT_EQ(Shown(Settings::CurrentEnergy), "9");
    EXPECT_EQ(Shown(Settings::EnergyTime), "11:40");

    // Half a second remains. It is shown rounded down to 00:00, but the unit is not credited yet.
    now += 699.5;
    s.w.Frames(1);
    EXPECT_EQ(Shown(Settings::EnergyTime), "00:00");
    EXPECT_EQ(Shown(Settings::CurrentEnergy), "9");
    // Now half a second past the end of the interval, so the tenth unit arrives and the full text
    // replaces the countdown.
    now += 1;
    s.w.Frames(1);
    EXPECT_EQ(UserData::Instance().Energy(), 10) << "the countdown reached 0: the clock is evaluated again";
    EXPECT_EQ(Shown(Settings::CurrentEnergy), "10");
    EXPECT_EQ(Shown(Settings::EnergyTime), EnergyDisplay::FullText);
}

TEST_F(EnergyOnTheMap, PlayCostsOneEnergyAndWithoutEnergyOffersTheEnergyPopup) {
    MapScene s;
    int loads = 0;
    // Stands in for the real level scene and just counts how often it is loaded.
    s.w.world().AddScene("Level1", [&loads](const Scene&) { ++loads; });
    UserData::Instance().SetEnergy(0);
    // Ten seconds are far short of the interval for one unit, so the energy is still 0 when Play
    // is pressed.
    UserData::Instance().SetEnergyStartSeconds(now - 10);
    s.Open();
    s.popups->OpenPopupPlayLevel(1);
    s.w.Seconds(0.6);
    GameObject* play = s.popups->popupPlayLevel.get();
    s.Press(Global::FindChild(play, "PlayButton"));
    GameObject* energy = s.popups->popupSuggestEnergy.get();
    EXPECT_TRUE(energy->activeSelf());
    EXPECT_EQ(Global::FindChild<Text>(energy, "TitleText")->text, StringConstrain::SuggestEnergyTitle);
    EXPECT_TRUE(play->activeSelf()) << "the play popup waits below";
    s.w.Seconds(0.6);
    s.Press(Global::FindChild(energy, "CloseButton"));
    s.w.Seconds(0.6);
    EXPECT_EQ(loads, 0);

    // With the scene already open, the record alone is not enough: OnEnergyChanged() passes the
    // new value on to StatsManager.
    UserData::Instance().SetEnergy(10);
    StatsManager::Instance()->OnEnergyChanged(10);
    s.Press(Global::FindChild(play, "PlayButton"));
    // The second press lands while the start is under way. It must neither take another unit nor
    // load the level twice.
    s.Press(Global::FindChild(play, "PlayButton"));
    EXPECT_EQ(UserData::Instance().Energy(), 9) << "one start, one unit";
    EXPECT_DOUBLE_EQ(UserData::Instance().EnergyStartSeconds(), now) << "a full bar starts its interval now";
    // The level is loaded after a short delay, so the load count is read only now.
    s.w.Seconds(0.7);
    EXPECT_EQ(loads, 1);
}

TEST_F(EnergyOnTheMap, TheEnergyPopupsWordingAndItsOffers) {
    MapScene s;
    s.Open();
    s.Press(GameObject::Find("EnergyCounter"));
    GameObject* popup = s.popups->popupSuggestEnergy.get();
    ASSERT_TRUE(popup->activeSelf());
    // The same popup has two titles: this one when it is opened from the counter, and
    // SuggestEnergyTitle when Play was pressed without energy.
    EXPECT_EQ(Global::FindChild<Text>(popup, "TitleText")->text, StringConstrain::BuyEnergyTitle);
    EXPECT_EQ(Global::FindChild<Text>(popup, "Message")->text, StringConstrain::BuyEnergyMsg[0]);
    s.w.Seconds(0.6);
    s.Press(Global::FindChild(popup, "AskFriendButton"));
    EXPECT_TRUE(popup->activeSelf()) << "asking a friend keeps it open";
    s.Press(Global::FindChild(popup, "WatchVideoButton"));
    // Pressed again while the popup is closing. The list below has to hold a single message, so
    // the second press must not add another.
    s.Press(Global::FindChild(popup, "WatchVideoButton"));
    s.w.Seconds(0.6);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(s.popups->OpenPopupNames(), std::vector<std::string>{"MenuCommon"}) << "no video: the player is told";
}

} // namespace
} // namespace qt
