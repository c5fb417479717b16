// The ads over the real kit: the gate, the interstitial cadence and the rating offer, rewarded
// videos watched to the end or closed early, and the skin video counter.

#include "app/UIScenesLayer.h"
#include "core/GameHelper.h"
#include "core/Global.h"
#include "core/OPlayerPrefs.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "meta/PopupChangeSkin.h"
#include "platform/AdWindow.h"
#include "platform/GoToEvaluate.h"
#include "platform/InsAdEvaluate.h"
#include "play/StatsManager.h"
#include "presentation/MyUIManager.h"
#include "presentation/UIName.h"
#include "presentation/UIScene.h"
#include "tests/meta/PopupScene.h"
#include "tests/platform/BridgeFixture.h"

#include <algorithm>

namespace qt::test {
namespace {

// Runs the ads code against the kit, with the KVDesktop calls moving the kit's clock and closing
// ads in the player's place. What happened is read from the captured log, the time scale and the
// game's stored state.
class AdsProxyTest : public BridgeFixture {
protected:
    AdsProxyTest() {
        w.world().AddScene("Play", [](const Scene&) { GameObject::Create("AppDelegate")->AddComponent<AppDelegate>(); });
    }
    void LoadPlay() {
        w.world().LoadSceneImmediate(w.world().SceneByName("Play").buildIndex);
        w.Frames(2);
    }
    /// The kit with these remote settings, started on a channel without the ads flag when asked.
    void Start(const std::string& settings, int channel = 30000) {
        // The settings are written before the kit starts and the scene is loaded after it. The
        // splash is made unavailable because it would otherwise cover the stage entry and hold the
        // time scale at 0.
        WriteKitSettings(R"({"channelId": )" + std::to_string(channel) + R"(, "settings": )" + settings +
                         R"(, "ads": {"splash": {"available": false}}})");
        Initialize(channel);
        LoadPlay();
    }
    // Counts from the start of the capture, so a caller that wants to know about a single call
    // compares the number before and after it.
    static int Interstitials(const LogCapture& log) {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("AdmobController.interstitial") != std::string::npos;
        }));
    }
    /// Takes down whatever interstitial is up, as the player would once its close button shows.
    void CloseInterstitial() {
        // Type 2 is the interstitial. Moving the clock 6 seconds first gets past the wait for the
        // close button. Callers also use this when no interstitial came up.
        KVDesktop_advance(6);
        KVDesktop_closeAd(2);
        w.Frames(1);
    }
    void Opportunities(InsAdEvaluate& evaluate, int count, std::vector<int>& shownAt, const LogCapture& log) {
        for (int i = 1; i <= count; ++i) {
            const int before = Interstitials(log);
            // Odd opportunities are level completions and even ones are openings of the settings,
            // so both callers feed whatever count decides on the ad.
            if (i % 2) evaluate.ShowInsAdOrReview();
            else evaluate.OnlyShowInterstitialAd();
            if (Interstitials(log) > before) shownAt.push_back(i);
            CloseInterstitial();
        }
    }
};

TEST_F(AdsProxyTest, CpkzDecidesWhetherEveryOpportunityOrEverySecondOneShowsAnInterstitial) {
    struct Case {
        int cpkz;
        std::vector<int> shownAt;
    };
    // With cpkz 0 the ads come at 2, 4 and 6. Separate counts for the two callers would give the
    // first ad at 3, the second completion, so this sequence proves that they share one.
    for (const Case& c : {Case{0, {2, 4, 6}}, Case{1, {1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.cpkz);
        Start(R"({"pjkz": 0, "cpkz": )" + std::to_string(c.cpkz) + "}");
        LogCapture log;
        std::vector<int> shownAt;
        Opportunities(*InsAdEvaluate::Instance(), 6, shownAt, log);
        EXPECT_EQ(shownAt, c.shownAt) << "completions and settings openings share the count";
        EXPECT_TRUE(log.Contains("AdsProxy.adCallback interstitial, returned"));
        // Takes the kit down so that the next case can start it again with its own settings.
        KVApp_destroy();
        ResetBridge();
    }
}

TEST_F(AdsProxyTest, AfterPjkzMinutesTheFirstCompletionMakesTheRatingOfferInsteadOfAnInterstitial) {
    Start(R"({"pjkz": 5, "cpkz": 1})");
    InsAdEvaluate* evaluate = InsAdEvaluate::Instance();
    const double now = Time::realtimeSinceStartupAsDouble();
    LogCapture log;
    // Moves the starting point back instead of waiting. A pjkz of 5 means 300 seconds, so 299 is
    // just short of it and 300, tried next, is already enough.
    evaluate->dt = now - 299;
    evaluate->ShowInsAdOrReview();
    CloseInterstitial();
    EXPECT_EQ(Interstitials(log), 1) << "4 min 59 s: not yet";
    EXPECT_FALSE(GameState::is5StarsDialogTrue);

    evaluate->dt = now - 300;
    evaluate->ShowInsAdOrReview();
    EXPECT_EQ(Interstitials(log), 1) << "the offer takes this opportunity";
    EXPECT_TRUE(GameState::is5StarsDialogTrue);
    // Two completions so far, one with an interstitial and one with the offer, and both were
    // counted.
    EXPECT_EQ(GameState::playingTimes, 2) << "the count still advances";

    // The starting point still lies 300 seconds back, but the offer has been made, so this
    // completion goes to an interstitial again.
    evaluate->ShowInsAdOrReview();
    CloseInterstitial();
    EXPECT_EQ(Interstitials(log), 2) << "later completions behave as usual";
}

TEST_F(AdsProxyTest, TheRatingOfferOnItsOwnShowsTheRatingPanelOnceWhoseGoButtonStartsTheVisit) {
    // The rating panel is shown through MyUIManager, so this scene adds a camera and the UI layer
    // to the AppDelegate that the "Play" scene has.
    w.world().AddScene("Menu", [](const Scene&) {
        GameObject::Create("AppDelegate")->AddComponent<AppDelegate>();
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        UIScenesLayer::Ensure();
    });
    WriteKitSettings(R"({"settings": {"pjkz": 5}, "ads": {"splash": {"available": false}}})");
    Initialize();
    w.world().LoadSceneImmediate(w.world().SceneByName("Menu").buildIndex);
    w.Frames(2);
    InsAdEvaluate* evaluate = InsAdEvaluate::Instance();
    MyUIManager* ui = MyUIManager::Instance();
    ASSERT_NE(ui, nullptr);

    evaluate->dt = Time::realtimeSinceStartupAsDouble() - 299;
    evaluate->OnlyShowEvaluate();
    EXPECT_FALSE(ui->IsVisible(UIName::UIEvaluate)) << "before pjkz minutes";

    evaluate->dt = Time::realtimeSinceStartupAsDouble() - 300;
    evaluate->OnlyShowEvaluate();
    EXPECT_TRUE(ui->IsVisible(UIName::UIEvaluate));
    EXPECT_TRUE(GameState::is5StarsDialogTrue);

    LogCapture log;
    w.Seconds(0.5);
    PressOn(w, Global::FindChild(ui->GetUI(UIName::UIEvaluate)->gameObject(), "Go"));
    EXPECT_TRUE(GameState::allowEvaluate);
    EXPECT_TRUE(log.Contains("evaluateApp*-*-*-*-*-*-*-*-"));
    EXPECT_TRUE(log.Contains("rating page"));

    // The panel is hidden by hand so that the next check can tell a new offer from the old one.
    // The time condition is still met, so it is the earlier offer that keeps the panel away.
    ui->SetVisible(UIName::UIEvaluate, false);
    evaluate->OnlyShowEvaluate();
    EXPECT_FALSE(ui->IsVisible(UIName::UIEvaluate)) << "once a run";
}

TEST_F(AdsProxyTest, APlayerWhoRatedThisVersionIsNotOfferedTheRating) {
    Start(R"({"pjkz": 5, "cpkz": 1})");
    // The key holds the app version that was rated, not a plain yes or no. The 600 seconds below
    // are twice what pjkz asks for, so time alone would make the offer due.
    OPlayerPrefs::SetInt("evaluate_1", KVApp::getAppVersion());
    InsAdEvaluate::Instance()->dt = Time::realtimeSinceStartupAsDouble() - 600;
    EXPECT_FALSE(InsAdEvaluate::Instance()->RatingDue());
}

TEST_F(AdsProxyTest, WithGgkzZeroOnAChannelWithoutTheAdsFlagNoAdIsShown) {
    WriteKitSettings(R"({"channelId": 12345, "settings": {"ggkz": 0, "cpkz": 1}})");
    LogCapture log;
    LoadPlay();
    // True is the state in which ads are held back, which the name does not tell.
    EXPECT_TRUE(AdsProxy::ADSggkz);
    // With cpkz 1 the very first opportunity would show an interstitial, so its absence here comes
    // from the gate and not from the cadence.
    InsAdEvaluate::Instance()->ShowInsAdOrReview();
    GameHelper::ShowBannerAd();
    w.Frames(2);
    KVAdView view{};
    for (int type : {1, 2, 3, 4}) EXPECT_FALSE(KVDesktop_getAdView(type, &view)) << type;
    EXPECT_EQ(Interstitials(log), 0);
    EXPECT_FALSE(log.Contains("display"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdsProxyTest, WithTheAdsOnTheStageEntryShowsTheSplashAndTheGameWaitsForIt) {
    LogCapture log;
    LoadPlay();
    // Type 4 is the splash and 0 means that no ad is up. The time scale is 0 while the splash
    // shows, yet it still closes by itself within the 3.1 seconds run below.
    EXPECT_EQ(AdWindow::Instance()->shownType(), 4);
    EXPECT_EQ(Time::timeScale(), 0);
    w.Seconds(3.1);
    EXPECT_EQ(AdWindow::Instance()->shownType(), 0) << "the splash closes itself";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(log.Contains("AdsProxy.adCallback splash, returned"));
}

TEST_F(AdsProxyTest, ARunThatStartsInALevelHasNoSplashAndKeepsItsTaps) {
    LogCapture log;
    // Goes straight to a level without passing through the "Play" scene, whose entry is what
    // brings up the splash in the test above.
    w.world().LoadSceneImmediate(w.world().SceneByName("Level1").buildIndex);
    w.Frames(2);
    EXPECT_EQ(AdWindow::Instance()->shownType(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(log.Contains("splash, display"));
}

// Both ways of leaving the video set the time scale back to 1. The reward depends on the event
// alone: 16 seconds are enough for the completed one and its 30 coins, 4 seconds are not.
TEST_F(AdsProxyTest, AVideoWatchedToTheEndPaysAndOneClosedEarlyOnlyResumes) {
    struct Case {
        float watched;
        int coins;
        const char* lastEvent;
    };
    for (const Case& c : {Case{16, 30, "returnedWithViewCompleted"}, Case{4, 0, "returned"}}) {
        SCOPED_TRACE(c.watched);
        Start(R"({"pjkz": 0})");
        ASSERT_TRUE(GameHelper::IsVideoReady());
        // Coins carry over from one case to the next, so the check is on the difference.
        const int before = UserData::Instance().Scoin();
        LogCapture log;
        AdsProxy::PlayVideoByType(AdsProxy::VideoType::VideoToGetRuby);
        w.Frames(1);
        EXPECT_EQ(Time::timeScale(), 0) << "the video covers the game";
        EXPECT_EQ(AdWindow::Instance()->shownType(), 3);
        KVDesktop_advance(c.watched);
        KVDesktop_closeAd(3);
        w.Frames(1);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(UserData::Instance().Scoin() - before, c.coins);
        EXPECT_TRUE(log.Contains(std::string("AdsProxy.adCallback video, ") + c.lastEvent));
        KVApp_destroy();
        ResetBridge();
    }
}

TEST_F(AdsProxyTest, TheTwentiethSkinVideoUnlocksTheSkinAndTheNineteenthOnlySelectsIt) {
    struct Case {
        int watchedBefore;
        bool unlocks;
    };
    auto* skins = GameObject::Create("PopupChangeSkin")->AddComponent<PopupChangeSkin>();
    // The order matters, since an unlocked skin stays in the player's data. 18 becomes 19 and
    // leaves skin 3 locked, then 19 becomes 20 and unlocks it. The other way round, the first case
    // would find the skin already owned.
    for (const Case& c : {Case{18, false}, Case{19, true}}) {
        SCOPED_TRACE(c.watchedBefore);
        OPlayerPrefs::SetInt("Skin3VideoTimes", c.watchedBefore);
        // The callback is called directly, so the kind of video and the skin number are set by
        // hand here. The 3 has to match the one in the "Skin3VideoTimes" key.
        AdsProxy::m_videoType = AdsProxy::VideoType::VideoToReduceTimes;
        AdsProxy::m_T_num = 3;
        AdsProxy::adCallback(KVAds::Type::video, KVAds::Event::returnedWithViewCompleted);
        EXPECT_EQ(OPlayerPrefs::GetInt("Skin3VideoTimes"), c.watchedBefore + 1);
        EXPECT_EQ(skins->selectedButtonIndex(), 3) << "the skin is selected in the popup";
        const auto& owned = UserData::Instance().SkinPurchasedIndexList();
        EXPECT_EQ(std::find(owned.begin(), owned.end(), 3) != owned.end(), c.unlocks);
    }
    AdsProxy::adCallback(KVAds::Type::video, KVAds::Event::returned);
    EXPECT_EQ(OPlayerPrefs::GetInt("Skin3VideoTimes"), 20) << "a video closed early counts nothing";
}

TEST_F(AdsProxyTest, ARatingVisitCountsOnlyWhenThePlayerStaysAwayMoreThanSevenSeconds) {
    struct Case {
        double away;
        bool rated;
    };
    // The limit is strict: exactly 7 seconds do not count and 7.5 do. The last case comes after a
    // counted visit and shows that a short one still leaves no mark.
    for (const Case& c : {Case{7.0, false}, Case{7.5, true}, Case{3, false}}) {
        SCOPED_TRACE(c.away);
        Initialize();
        // Both records of a rating are cleared for each case, because the counted visit sets both
        // and they would carry over into the next one.
        OPlayerPrefs::RemoveKey("evaluate_1");
        GameHelper::Set5StarsEvaluate(false);
        auto* visit = GameObject::Create("Evaluate")->AddComponent<GoToEvaluate>();
        LogCapture log;
        visit->GoEvluateButtonEvent();
        EXPECT_TRUE(GameState::allowEvaluate);
        // The pause stands for the player leaving for the rating page and its end for the return.
        // The time between the two decides, and allowEvaluate is cleared on return whether the
        // visit counted or not.
        w.world().SendApplicationPause(true);
        w.Seconds(c.away);
        w.world().SendApplicationPause(false);
        EXPECT_TRUE(log.Contains("网页去评价--暂停Pause------"));
        EXPECT_TRUE(log.Contains("返回到程序中---------"));
        EXPECT_FALSE(GameState::allowEvaluate);
        EXPECT_EQ(OPlayerPrefs::GetInt("evaluate_1") == KVApp::getAppVersion(), c.rated);
        EXPECT_EQ(GameHelper::IsSet5StarsEvaluate(), c.rated);
        // Removed so that the next case's pause does not reach this visit as well.
        Object::Destroy(visit->gameObject());
        KVApp_destroy();
        ResetBridge();
    }
}

} // namespace
} // namespace qt::test
