// The game's application object in real scenes: the kit started once, the stage entry outside
// the logo scene with its channel flags and companion object, pause, resume and quit.

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "platform/Avatar.h"
#include "tests/platform/BridgeFixture.h"

#include <algorithm>

namespace qt::test {
namespace {

// Loads scenes that each hold an AppDelegate, then reads what its messages left behind in the
// bridge's static fields, in the world's objects and in the log. A test that compares log lines
// opens its LogCapture before the step it watches. What belongs to the process is expected once
// however many scenes load, while the scene's own object comes and goes with its scene. The base
// fixture puts the static fields back between tests.
class AppDelegateTest : public BridgeFixture {
protected:
    AppDelegateTest() {
        // The three scenes are built the same way, so a difference in behaviour between them can
        // only come from the scene's name.
        for (const char* name : {"LogoScene", "Play", "MapSelect"})
            w.world().AddScene(name, [](const Scene&) { GameObject::Create("AppDelegate")->AddComponent<AppDelegate>(); });
    }
    // The one frame after the load lets Start run and lets the kit's answers, which come from its
    // own thread, reach the bridge.
    void Load(const char* scene) {
        w.world().LoadSceneImmediate(w.world().SceneByName(scene).buildIndex);
        w.Frames(1);
    }
    // A destroyed object can still be listed until the world removes it, so those already marked
    // for destruction are left out. The name must match in full: "AppDelegate" does not count
    // "AppDelegate(Clone)".
    static int Count(const char* name) {
        auto all = World::current()->AllObjects();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](GameObject* go) {
            return go->name == name && !go->IsDestroyRequested();
        }));
    }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    static int CountLines(const LogCapture& log, const std::string& fragment) {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
};

struct ChannelCase {
    int channel;
    bool domestic, showsAds;
};

TEST_F(AppDelegateTest, TheChannelDecidesTheDistributionFlags) {
    // The two flags are decided separately: 12345 is domestic yet shows no ads, while 30000 has
    // both and 34000 neither.
    const ChannelCase cases[] = {{34000, false, false}, {45000, false, false}, {30000, true, true},
                                 {15000, true, true},   {29000, true, true},   {12345, true, false}};
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.channel);
        // Each case needs a start of its own. The kit reads its settings when it starts, so it is
        // destroyed before they are rewritten, and ResetBridge clears KVApp::initialized, without
        // which the next scene would not initialise again and the first channel would stay.
        KVApp_destroy();
        ResetBridge();
        WriteKitSettings("{\"channelId\": " + std::to_string(c.channel) + "}");
        Load("Play");
        EXPECT_EQ(KVAppInfo::getChannelId(), c.channel) << "the kit's answer is in before the first frame's Start";
        EXPECT_EQ(AppDelegate::isDomestic, c.domestic);
        EXPECT_EQ(AppDelegate::isShowads, c.showsAds);
    }
}

TEST_F(AppDelegateTest, TheLogoSceneInitialisesTheKitAndTheNextSceneEntersTheStage) {
    LogCapture log;
    Load("LogoScene");
    EXPECT_TRUE(KVApp::initialized);
    EXPECT_TRUE(log.Contains("AppDelegate.Awake @LogoScene"));
    EXPECT_TRUE(log.Contains("AppDelegate.Start @LogoScene"));
    EXPECT_FALSE(KVApplication::_OnApplicationStageEntered);
    EXPECT_EQ(Count("KVApplicationAvatar"), 0);

    Load("Play");
    EXPECT_TRUE(KVApplication::_OnApplicationStageEntered);
    EXPECT_TRUE(log.Contains("AppDelegate.OnApplicationStageEnter >>>"));
    EXPECT_TRUE(log.Contains("[korvat] stage entered"));
    EXPECT_EQ(Count("KVApplicationAvatar"), 1);
    EXPECT_EQ(Count("AppDelegate(Clone)"), 1);
    ASSERT_TRUE(KVApplication::avatarObj);
    auto* avatar = KVApplication::avatarObj->GetComponent<Avatar>();
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(avatar->app);
    EXPECT_TRUE(avatar->app->IsAvatar());
    EXPECT_EQ(KVLoom::Current(), KVApplication::avatarObj->GetComponent<KVLoom>());
    EXPECT_EQ(GameObject::Find("KVLoom"), nullptr) << "the companion's dispatcher took over";
    EXPECT_EQ(CountLines(log, "Test Begin"), 1);
}

TEST_F(AppDelegateTest, ASecondSceneWithItsOwnAppDelegateRepeatsNothing) {
    LogCapture log;
    Load("Play");
    Load("MapSelect");
    Load("Play");
    // The log was opened before the first load, so these counts span three scene loads.
    EXPECT_EQ(CountLines(log, "KVApp.initialize >>>"), 1);
    EXPECT_EQ(CountLines(log, "[korvat] initialized"), 1);
    EXPECT_EQ(CountLines(log, "OnApplicationStageEnter"), 1);
    EXPECT_EQ(Count("KVApplicationAvatar"), 1);
    EXPECT_EQ(Count("AppDelegate(Clone)"), 1);
    EXPECT_TRUE(log.Contains("AppDelegate.Awake @MapSelect"));
    EXPECT_TRUE(log.Contains("AppDelegate.OnDestroy @")) << "the scene's object says when it goes";
}

TEST_F(AppDelegateTest, PauseAndResumeScheduleAndClearPushNotifications) {
    Load("Play");
    LogCapture log;
    const auto file = w.dataDir() / "korvat" / "notifications.json";
    w.world().SendApplicationPause(true);
    EXPECT_TRUE(log.Contains("KVApplication.onPause @Play"));
    EXPECT_TRUE(std::filesystem::exists(file));
    w.world().SendApplicationPause(false);
    EXPECT_TRUE(log.Contains("KVApplication.onResume @Play"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AppDelegateTest, QuitDestroysTheKitOnceAndTheBackKeyEndsTheGame) {
    Load("Play");
    LogCapture log;
    w.world().input().PressKey(KeyCode::Escape);
    w.Frames(1);
    EXPECT_TRUE(log.Contains("KVApp.exit..."));
    EXPECT_TRUE(Application::IsQuitRequested());
    w.world().SendApplicationQuit();
    w.world().SendApplicationQuit();
    EXPECT_TRUE(log.Contains("KVApplication.onExit @Play"));
    // The log covers the key press and both quit messages, so one line here means that the second
    // message destroyed nothing more.
    EXPECT_EQ(CountLines(log, "KVApp.destroy >>>"), 1);
    EXPECT_TRUE(log.Contains("[korvat] destroyed"));
}

TEST_F(AppDelegateTest, TheAvatarMeasuresTheFrameRateAndRunsTheKitsAdClock) {
    Load("Play");
    auto* avatar = KVApplication::avatarObj->GetComponent<Avatar>();
    w.Seconds(1.1);
    EXPECT_NEAR(avatar->fps, 60, 1);

    KVAds_initialize([](int, int) {});
    KVAds_showAd(2, 0, "");
    w.Seconds(2);
    KVAdView view{};
    ASSERT_TRUE(KVDesktop_getAdView(2, &view));
    // The ad counts down from five seconds: two have passed and three are left. Game time stands
    // still meanwhile, so a clock fed with scaled time would still read five.
    EXPECT_NEAR(view.secondsLeft, 3, 0.05) << "the countdown runs on real time while the game is paused";
    EXPECT_EQ(Time::timeScale(), 0);
}

} // namespace
} // namespace qt::test
