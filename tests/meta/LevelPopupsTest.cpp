// The popups around a level: the play popup's best result and its start of the level, the finish
// popup's food-to-coin count (food × chapter, shown and credited alike), the coin popup's wording
// and its resume, the booster confirmation with its tutorial, the booster help and the reward
// notice.

#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/Settings.h"
#include "core/LevelEntry.h"
#include "core/StringConstrain.h"
#include "engine/SceneManager.h"
#include "engine/animation/Animator.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/InsufficientType.h"
#include "meta/PopupCommon.h"
#include "meta/PopupFinishLevelController.h"
#include "meta/PopupPlayLevelController.h"
#include "meta/PopupShowAdsComplete.h"
#include "meta/PopupSuggestScoin.h"
#include "meta/PopupToolkitConfirm.h"
#include "meta/PopupToolkitHelp.h"
#include "play/GUIController.h"
#include "play/MapManager.h"
#include "play/StatsManager.h"
#include "tests/meta/PopupScene.h"
#include "tutorial/LevelLesson.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::PopupScene;

/// How many stars of a popup's row are lit.
int LitStars(GameObject* popup) {
    int lit = 0;
    for (const char* name : {"StarUI1", "StarUI2", "StarUI3"})
        if (Global::FindChild<Animator>(popup, name)->IsInState("Shown")) ++lit;
    return lit;
}

// Looks the text up anew on each call, so a figure that is counting is read as it stands at that
// moment.
std::string TextOf(GameObject* popup, const char* name) { return Global::FindChild<Text>(popup, name)->text; }

TEST(PlayPopupTest, ShowsTheLevelsBestResultAndStartsItThroughTheFader) {
    struct Case {
        bool stored;
        int score, stars;
    };
    // Without an entry the popup must show a score of 0 and no stars; with one it must show the
    // stored 18500 and 2.
    for (const Case c : {Case{false, 0, 0}, Case{true, 18500, 2}}) {
        SCOPED_TRACE(c.stored ? "a level with an entry" : "a level without an entry");
        PopupScene s;
        // Registered without a builder: the test needs only a scene of that name to become active.
        s.w.world().AddScene("Level7", nullptr);
        // The entry goes in before the popup opens, so that it is there when the popup fills its
        // texts.
        if (c.stored) UserData::Instance().MapsData().emplace_back(7, c.score, c.stars);
        s.popups->OpenPopupPlayLevel(7);
        s.w.Seconds(0.6);
        GameObject* popup = s.popups->popupPlayLevel.get();
        EXPECT_EQ(TextOf(popup, "TitleText"), "关卡 7");
        EXPECT_EQ(TextOf(popup, "ScoreValue"), std::to_string(c.score));
        EXPECT_EQ(LitStars(popup), c.stars);
        EXPECT_EQ(s.popups->GetCurrentLevel(), 7);

        s.Press(Global::FindChild(popup, "PlayButton"));
        // The level and its best stars are handed over at the press, before the scene changes.
        EXPECT_EQ(MapManager::Instance()->currentLevelPlayed, 7);
        EXPECT_EQ(MapManager::Instance()->currentLevelStar, c.stars);
        EXPECT_NE(SceneManager::GetActiveScene().name, "Level7") << "the fader covers the screen first";
        s.w.Seconds(0.6);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Level7");
        // Reads the popup through the pointer taken before the load, so the popup has to outlive
        // the scene change.
        EXPECT_FALSE(popup->activeSelf());
    }
}

TEST(PlayPopupTest, TheBackKeyClosesIt) {
    PopupScene s;
    s.popups->OpenPopupPlayLevel(3);
    // Gives the opening time to finish before the key is pressed; the second wait does the same
    // for the closing.
    s.w.Seconds(0.6);
    s.Back();
    s.w.Seconds(0.6);
    EXPECT_FALSE(s.popups->popupPlayLevel->activeSelf());
}

// --- the finish popup -----------------------------------------------------------------------------------

class FinishPopupTest : public ::testing::Test {
protected:
    /// A won level: its number, the food eaten and stars of the attempt; EarnScoin starts at 100.
    void Win(int level, int food, int stars) {
        common = GameObject::Create("Common")->AddComponent<Common>();
        common->foodEat = food;
        common->star = stars;
        common->score = 21000;
        common->isMapCompleted = true;
        // A start above 0 tells a credit that adds to the total from one that overwrites it.
        UserData::Instance().SetEarnScoin(100);
        MapManager::Instance()->currentLevelPlayed = level;
        // The attempt, the coins and the level number are all set before this call, so the popup
        // opens on finished data.
        s.popups->OpenPopupFinishLevel();
        popup = s.popups->popupFinishLevel.get();
    }
    // The controller's running figure, which rises to the food eaten and then falls to 0 as it
    // turns into coins.
    int Food() { return popup->GetComponent<PopupFinishLevelController>()->foodNum; }
    std::string Coins() { return TextOf(popup, "CoinsValue"); }
    int Earned() { return UserData::Instance().EarnScoin(); }

    // Each test gets a new fixture and so a new scene. The two pointers below refer to objects in
    // it and stay null until Win has run.
    PopupScene s;
    Common* common = nullptr;
    GameObject* popup = nullptr;
};

TEST_F(FinishPopupTest, AChapterTwoWinWithTwelveFoodShowsAndCreditsTwentyFourCoins) {
    Win(30, 12, 2);
    // The waits add up to a timeline: nothing counted at 1.4 s, all food shown at 2.05 s, all
    // coins shown at 3.05 s, and the credit complete at 4.25 s. Level 30 is in chapter 2, so 12
    // food give 24 coins and the total goes from 100 to 124.
    s.w.Seconds(1.4);
    EXPECT_EQ(Food(), 0) << "the count waits 1.5 s";
    EXPECT_EQ(LitStars(popup), 2);
    EXPECT_EQ(TextOf(popup, "ScoreValue"), "21000");
    EXPECT_EQ(TextOf(popup, PopupFinishLevelController::XcoinText), "x2");
    s.w.Seconds(0.65);
    EXPECT_EQ(Food(), 12) << "the food figure rose to the food eaten";
    // The coins stay at 0 while the food rises; they count up only as the food falls.
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Earned(), 100);
    s.w.Seconds(1.0);
    EXPECT_EQ(Food(), 0) << "and fell back to 0";
    EXPECT_EQ(Coins(), "24");
    // The credit is under way here and its exact amount depends on the frame, so only a rise is
    // checked.
    EXPECT_GT(Earned(), 100);
    EXPECT_FALSE(Global::FindChild(popup, "NextButton")->activeSelf()) << "the buttons wait for the credit";
    s.w.Seconds(1.2);
    EXPECT_EQ(Earned(), 124) << "the record is credited what the popup shows";
    // The spendable coins are those earned less those used, so they follow the credit.
    EXPECT_EQ(UserData::Instance().Scoin(), 124 - UserData::Instance().UsedScoin());
    EXPECT_TRUE(Global::FindChild(popup, "NextButton")->activeSelf());
    EXPECT_TRUE(Global::FindChild(popup, "ShareButton")->activeSelf());
}

TEST_F(FinishPopupTest, TheRewardIsFoodTimesTheChapter) {
    struct Case {
        int level, chapter;
    };
    // The levels sit on both sides of each chapter's edge: 25 and 26, 50 and 51. With 7 food the
    // chapters pay 7, 14 and 21.
    for (const Case c : {Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{50, 2}, Case{51, 3}, Case{80, 3}}) {
        EXPECT_EQ(PopupFinishLevelController::ChapterOf(c.level), c.chapter) << c.level;
        EXPECT_EQ(PopupFinishLevelController::Reward(7, c.chapter), 7 * c.chapter);
    }
}

TEST_F(FinishPopupTest, LeavingBeforeTheCountEndsStillCreditsTheWholeReward) {
    Win(60, 5, 1);
    // Falls in the middle of the count, after the food has risen and before the credit is
    // complete.
    s.w.Seconds(2.8);
    // No frame runs between hiding the popup and the check, so hiding it must itself credit what
    // is left. Level 60 is in chapter 3: 5 food give 15 coins, and 100 becomes 115.
    s.popups->popupFinishLevel->SetActive(false);
    EXPECT_EQ(Earned(), 115);
}

TEST_F(FinishPopupTest, NextOrTheBackKeyGoesBackToTheMapOnce) {
    int loads = 0;
    // The scene's builder counts the loads, which shows a second load that the active scene's name
    // would not.
    s.w.world().AddScene("MapSelect", [&loads](const Scene&) { ++loads; });
    Win(2, 3, 3);
    s.w.Seconds(2.0);
    // Comes at 2.0 s, while the count is still running, and must be ignored.
    s.Back();
    s.w.Seconds(0.6);
    EXPECT_TRUE(popup->activeSelf()) << "the back key waits for the count";
    s.w.Seconds(1.6);
    // Both ways out are used one after the other; the second must not start another load.
    s.Back();
    s.Press(popup, "NextButton");
    s.w.Seconds(0.6);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MapSelect");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(popup->activeSelf());
}

// --- the coin popup -------------------------------------------------------------------------------------

TEST(CoinPopupTest, SaysWhatIsMissingOrOffersCoins) {
    struct Case {
        int value;
        bool isBuy;
        InsufficientType type;
        const char* title;
        std::string message;
    };
    // The value is worked into the sentence that the reason selects, so 180 for a skin reads as
    // 180 coins missing for that skin. The first row asks to buy, which changes the title as well
    // as the message.
    const Case cases[] = {
        {0, true, InsufficientType::None, "获得金币", StringConstrain::BuyScoinMsg[0]},
        {180, false, InsufficientType::Skin, "金币不足", "你还需要180金币来购买这个皮肤！"},
        {400, false, InsufficientType::UnlockMap, "金币不足", "你还需要400金币来解锁这个章节！"},
        {35, false, InsufficientType::Toolkit, "金币不足", "你还需要35金币来使用这个道具！"},
    };
    PopupScene s;
    for (const Case& c : cases) {
        // The popup is opened again without being closed, so each opening must replace the title
        // and message of the one before.
        s.popups->OpenPopupSuggestScoin(c.value, c.isBuy, c.type);
        EXPECT_EQ(TextOf(s.popups->popupSuggestScoin.get(), "TitleText"), c.title);
        EXPECT_EQ(TextOf(s.popups->popupSuggestScoin.get(), "Message"), c.message);
    }
    // The reason None keeps the message there was.
    s.popups->OpenPopupSuggestScoin(0, false, InsufficientType::None);
    // cases[3] was the last one opened, so its message for 35 coins must still stand.
    EXPECT_EQ(TextOf(s.popups->popupSuggestScoin.get(), "Message"), cases[3].message);
}

TEST(CoinPopupTest, FreeCoinsSayNoVideoIsAvailableUntilTheGameHasAds) {
    PopupScene s;
    s.popups->OpenPopupSuggestScoin(0, true, InsufficientType::None);
    s.w.Seconds(0.6);
    // Taken before the press, to show that the button credits nothing when there is no video.
    const int coins = UserData::Instance().Scoin();
    s.Press(s.popups->popupSuggestScoin.get(), "FreeScoinButton");
    ASSERT_TRUE(s.popups->popupCommon->activeSelf());
    EXPECT_EQ(TextOf(s.popups->popupCommon.get(), "Message"), "请检查网络或稍后再试！");
    EXPECT_EQ(UserData::Instance().Scoin(), coins);
    // Lets the message finish opening before the back key is pressed.
    s.w.Seconds(0.6);
    s.Back();
    s.w.Seconds(0.6);
    EXPECT_FALSE(s.popups->popupCommon->activeSelf()) << "the back key closes the message, the top popup";
    EXPECT_TRUE(s.popups->popupSuggestScoin->activeSelf());
}

TEST(CoinPopupTest, ClosingItInALevelResumesTheGameEvenWhenItsButtonActedAlready) {
    PopupScene s;
    // The HUD's popup call pauses through this object's isGamePause as well as the root clock, so
    // it has to exist first.
    GameObject::Create("Common")->AddComponent<Common>();
    auto* gui = GameObject::Create("HUD")->AddComponent<GUIController>();
    // Opened through the HUD and not the popup manager, because the test is about the pause that
    // comes with it.
    gui->OpenPopupXcoin();
    GlobalClock* root = Timekeeper::instance()->Clock("Root");
    EXPECT_EQ(root->localTimeScale(), 0);
    EXPECT_TRUE(Common::ShareInstance()->isGamePause);
    auto* popup = s.popups->popupSuggestScoin->GetComponent<PopupSuggestScoin>();
    popup->ClosePopup();
    EXPECT_EQ(root->localTimeScale(), 1);
    root->SetLocalTimeScale(0); // paused again while it closes
    // No frame has run since the first call, so the popup is still closing. The second call must
    // resume the game all the same, or the clock would stay at 0.
    popup->ClosePopup();
    EXPECT_EQ(root->localTimeScale(), 1);
    EXPECT_FALSE(Common::ShareInstance()->isGamePause);
}

// --- the booster popups -------------------------------------------------------------------------------------

TEST(ToolkitConfirmTest, ConfirmPaysThenClosesTheMenuAndRunsTheBooster) {
    PopupScene s;
    UserData::Instance().SetEarnScoin(500);
    GameObject::Create("Common")->AddComponent<Common>();
    GameObject* menu = GameObject::Create("MenuButton");
    menu->tag = "MenuButton";
    int menuClicks = 0, boosted = 0;
    // Counts the clicks that the confirm popup sends to the button tagged MenuButton. The booster
    // callback below checks that one has come before it runs.
    menu->AddComponent<Button>()->onClick.AddListener([&] { ++menuClicks; });
    s.popups->OpenPopupToolkitConfirm(120, ToolkitType::TOOLKIT_TIME_FREEZE, [&] {
        EXPECT_EQ(menuClicks, 1) << "the menu closes before the booster runs";
        ++boosted;
    });
    GameObject* popup = s.popups->popupToolkitConfirm.get();
    EXPECT_EQ(TextOf(popup, "Message"), "用120金币来使用这个道具?");
    s.w.Seconds(0.6);
    s.Press(popup, "ConfirmButton");
    // A second press while the popup closes must not pay again: 500 less 120 is 380, where two
    // payments would leave 260.
    s.Press(popup, "ConfirmButton");
    EXPECT_EQ(UserData::Instance().Scoin(), 380);
    // Payment happens at the press, the booster only after the closing animation.
    EXPECT_EQ(boosted, 0) << "the booster waits for the close";
    s.w.Seconds(0.6);
    EXPECT_EQ(boosted, 1);
    EXPECT_FALSE(popup->activeSelf());
}

TEST(ToolkitConfirmTest, DuringTheBoosterTutorialOnlyConfirmCloses) {
    PopupScene s;
    UserData::Instance().SetEarnScoin(500);
    // The player's record and the running level must both say that the tutorial is on before the
    // popup opens.
    UserData::Instance().SetCompleteToolkitTutorial(false);
    Common* common = GameObject::Create("Common")->AddComponent<Common>();
    common->isCurrentMapTutorial = true;
    // There is no booster to run here, so confirming has to cope with an empty callback.
    s.popups->OpenPopupToolkitConfirm(50, ToolkitType::TOOLKIT_SHIELD, nullptr);
    s.popups->ShowToolkitConfirmTutorial(true);
    GameObject* popup = s.popups->popupToolkitConfirm.get();
    GameObject* hint = popup->GetComponent<PopupToolkitConfirm>()->tutorialToolkit.get();
    EXPECT_TRUE(hint->activeSelf());
    s.w.Seconds(0.6);
    // Cancel and the back key are both tried before the wait, which is long enough for either to
    // have closed the popup.
    s.Press(popup, "CancelButton");
    s.Back();
    s.w.Seconds(0.6);
    EXPECT_TRUE(popup->activeSelf()) << "the player must confirm";
    s.Press(popup, "ConfirmButton");
    // The tutorial ends at the press itself: the record, the level's flag and the hint change
    // before the popup has finished closing.
    EXPECT_TRUE(UserData::Instance().CompleteToolkitTutorial());
    EXPECT_FALSE(common->isCurrentMapTutorial);
    EXPECT_FALSE(hint->activeSelf());
    s.w.Seconds(0.6);
    EXPECT_FALSE(popup->activeSelf());
}

TEST(ToolkitHelpTest, EachBoosterHasItsTitleAndItsOwnHelpCard) {
    struct Case {
        ToolkitType type;
        const char* title;
        const char* card;
    };
    // Two boosters share the title 星食者, so for them only the card's name tells whether the right
    // help is shown.
    const Case cases[] = {
        {ToolkitType::TOOLKIT_REVERSE_FOOD, "反向药剂", "ReverseHelp"},
        {ToolkitType::TOOLKIT_SHIELD, "护盾", "ShieldHelp"},
        {ToolkitType::TOOLKIT_MONSTER_HUNTER, "怪物猎人", "MonsterHunterHelp"},
        {ToolkitType::TOOLKIT_TIME_FREEZE, "时间冻结", "TimeFreezeHelp"},
        {ToolkitType::TOOLKIT_TIME_SLOW, "时间缓慢", "TimeSlowHelp"},
        {ToolkitType::TOOLKIT_SURVIVAL, "无限生命", "SurvivalHelp"},
        {ToolkitType::TOOLKIT_STAR_EATER, "星食者", "StarEaterHelp"},
        {ToolkitType::TOOLKIT_IMMORTAL_SNAKE, "不朽的蛇", "ImmortalHelp"},
        {ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER, "星食者", "StarFragmentEaterHelp"},
    };
    PopupScene s;
    auto* help = s.popups->popupToolkitHelp->GetComponent<PopupToolkitHelp>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // The same popup is reused for all boosters without closing, so each opening must swap the
        // card of the previous one.
        s.popups->OpenPopupToolkitHelp(c.type);
        EXPECT_EQ(help->title->text, c.title);
        // Stops before the card is dereferenced when none was made.
        ASSERT_TRUE(help->currentHelp);
        EXPECT_EQ(help->currentHelp->name, c.card);
        EXPECT_EQ(help->currentHelp->transform()->parent(), help->tutorialImage->transform());
        // The children are counted after a frame, which gives the previous card time to be
        // removed.
        s.w.Frames(1);
        EXPECT_EQ(help->tutorialImage->transform()->childCount(), 1) << "one card at a time";
    }
    s.w.Seconds(1.1);
    // Held in a Ref and not a raw pointer: it turns false once the object is destroyed, which is
    // what the check after the close reads.
    Ref<GameObject> card = help->currentHelp;
    s.Press(s.popups->popupToolkitHelp.get(), "OkButton");
    s.w.Seconds(0.6);
    EXPECT_FALSE(card) << "the card fades out and goes";
    EXPECT_FALSE(s.popups->popupToolkitHelp->activeSelf());
}

TEST(RewardNoticeTest, SaysWhatWasEarnedAndHidesAfterItsClosingAnimation) {
    PopupScene s;
    // Found by name while still hidden, then switched on directly and not through an opening call
    // of the popup manager.
    GameObject* notice = s.Find(PopupManager::PopupShowAdsComplete);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    notice->SetActive(true);
    auto* popup = notice->GetComponent<PopupShowAdsComplete>();
    popup->SetText(30, "coins");
    EXPECT_EQ(popup->messageText->text, "You have earned 30 coins for watching ads!");
    s.w.Seconds(0.4);
    // Starts the closing animation; the notice is still there after 0.2 s and hidden by 0.4 s.
    popup->Cancel();
    s.w.Seconds(0.2);
    EXPECT_TRUE(notice->activeSelf());
    s.w.Seconds(0.2);
    EXPECT_FALSE(notice->activeSelf());
}

} // namespace
} // namespace qt

namespace qt {
namespace {

// --- a won level, end to end ------------------------------------------------------------------------

TEST(WonLevelTest, TheSolutionOfLevelTwoEndsOnTheFinishPopupThatCreditsTheFoodAndLeadsOn) {
    test::TestWorld w;
    // The player record is shared by the whole test program, so it is replaced and reset before
    // the scene is built. The lessons are completed after that, so the reset cannot undo them.
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    LevelLesson::CompleteAll(); // the stored taps know of no prompt
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(w.world().SceneByName("Level2").buildIndex);
    std::string error;
    // Dereferenced without a check, so this relies on Level2 having a stored solution.
    auto taps = ParseTapScript(*LevelScenes::Solution("Level2"), error);
    ASSERT_TRUE(taps) << error;
    // Runs frames until the world's clock reaches each tap's time, so the taps must be in order of
    // time; one already due goes in at once.
    for (const ScriptedInput& tap : *taps) {
        while (w.world().time().realtime < tap.time) w.Frames(1);
        // Press and release come with no frame between them, at one fixed point, so any position
        // stored with the tap is not used.
        w.world().input().PressTouch(0, {375, 667});
        w.world().input().ReleaseTouch(0, {375, 667});
    }
    Common* common = Common::ShareInstance();
    // At most 1800 frames, half a minute at 60 a second, for the snake to reach the end point
    // after the last tap. The limit keeps a lost level from looping for ever.
    for (int frame = 0; frame < 60 * 30 && !common->isMapCompleted; ++frame) w.Frames(1);
    ASSERT_TRUE(common->isMapCompleted);
    PopupManager* popups = PopupManager::Instance();
    EXPECT_EQ(popups->OpenPopupNames(), std::vector<std::string>{"MenuFinishLevel"});
    // Copied into a number because it is compared again after the next scene has loaded.
    const int eaten = common->foodEat;
    // With no food eaten the coin checks below would compare 0 with 0 and prove nothing.
    ASSERT_GT(eaten, 0);

    // Covers the 1.5 s wait, the count and the credit.
    w.Seconds(4.2);
    GameObject* popup = popups->popupFinishLevel.get();
    EXPECT_EQ(TextOf(popup, "CoinsValue"), std::to_string(eaten)) << "chapter 1: a coin per food";
    EXPECT_EQ(UserData::Instance().EarnScoin(), eaten);
    // Nothing has been spent on the fresh record, so the spendable coins equal the earned ones.
    EXPECT_EQ(UserData::Instance().Scoin(), eaten);
    EXPECT_EQ(UserData::Instance().Energy(), Settings::MaxEnergy);
    ASSERT_NE(MapManager::Instance()->FindLevel(2), nullptr) << "the result is recorded";

    // On to the map.
    test::PressOn(w, Global::FindChild(popup, "NextButton"));
    w.Seconds(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MapSelect");
    EXPECT_TRUE(popups->OpenPopupNames().empty());
    // Leaving closes the popup, which credits any remainder; after a finished count there must be
    // none left to add.
    EXPECT_EQ(UserData::Instance().EarnScoin(), eaten) << "credited once";
}

} // namespace
} // namespace qt
