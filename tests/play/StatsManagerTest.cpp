// Coin bookkeeping and the totals on the scene's text objects: the balance is always earned minus
// spent (negative included), what is saved, and the displays found again in each loaded scene.

#include "core/Helper.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "play/StatsManager.h"
#include "online/ApiManager.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

namespace qt {
namespace {

// Runs StatsManager against the shared UserData record and checks where its results land: the
// record, the saved file, the upload request and the Text components. Coin operations change the
// earned or used sum and derive the balance from the two, while UpdateStats also adds up the
// scores and stars of the stored level entries. Displays are found by object name during a frame,
// so a test creates them and runs one before it expects any text. The record is overwritten before
// each test because it outlives the test world.
class StatsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = UserData();
        user.Reset();
    }

    UserData Saved() const {
        UserData saved;
        EXPECT_TRUE(Helper::Load(UserData::UserDataFile, saved));
        return saved;
    }
    // The lookup needs both parts made here: an object with the expected name and a Text on it.
    static Text* MakeDisplay(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }

    test::TestWorld w;
    UserData& user = UserData::Instance();
};

TEST_F(StatsManagerTest, EveryCoinOperationRecomputesTheBalanceSavesAndUploads) {
    struct Case {
        const char* name;
        std::function<void(StatsManager&)> operation;
        int earned, used, balance;
    };
    // Each case starts from 500 earned and 200 used. Spending raises the used sum instead of
    // lowering the earned one: 200 + 1000 = 1200, and 500 - 1200 = -700. The operations that
    // change neither sum must still correct the balance, save and upload.
    const Case cases[] = {
        {"IncreaseScoin(0)", [](StatsManager& s) { s.IncreaseScoin(0); }, 500, 200, 300},
        {"DecreaseScoin(0)", [](StatsManager& s) { s.DecreaseScoin(0); }, 500, 200, 300},
        {"SetEarnScoin(500)", [](StatsManager& s) { s.SetEarnScoin(500); }, 500, 200, 300},
        {"IncreaseScoin(30)", [](StatsManager& s) { s.IncreaseScoin(30); }, 530, 200, 330},
        {"DecreaseScoin(1000)", [](StatsManager& s) { s.DecreaseScoin(1000); }, 500, 1200, -700},
    };
    StatsManager& stats = *StatsManager::Instance();
    auto* net = test::RecordingTransport::Install(w.world());
    // Reachability, a token and the login flag are all set up so that the upload goes out to the
    // recording transport.
    Helper::SetReachability([] { return true; });
    ApiManager::Instance()->UpdateToken("tok");
    ApiManager::Instance()->isServerLogin = true;
    for (const Case& c : cases) {
        user.SetEarnScoin(500);
        user.SetUsedScoin(200);
        user.SetScoin(12345); // out of step, as a damaged or hand-edited record might be
        // Requests pile up across the cases, so the count before the operation is what shows that
        // it sent exactly one.
        const std::size_t sent = net->requests().size();
        c.operation(stats);
        EXPECT_EQ(user.EarnScoin(), c.earned) << c.name;
        EXPECT_EQ(user.UsedScoin(), c.used) << c.name;
        EXPECT_EQ(user.Scoin(), c.balance) << c.name;
        UserData saved = Saved();
        EXPECT_EQ(saved.Scoin(), c.balance) << c.name;
        EXPECT_EQ(saved.UsedScoin(), c.used) << c.name;
        // ASSERT stops here when nothing was sent, because back() on an empty list is undefined.
        ASSERT_EQ(net->requests().size(), sent + 1) << c.name;
        // Compares only what follows the last slash, which leaves the server's address out of the
        // test.
        EXPECT_EQ(net->requests().back().url.substr(net->requests().back().url.rfind('/')), "/stats") << c.name;
    }
    // The override is set on Helper and not on the test world, so it is taken back by hand for the
    // tests that follow.
    Helper::SetReachability(nullptr);
}

TEST_F(StatsManagerTest, CoinSumsStopAtTheIntegerRange) {
    StatsManager& stats = *StatsManager::Instance();
    // Both sums overflow: 2,000,000,000 twice passes 2,147,483,647, so the earned sum stops there,
    // and taking away the negative used sum would pass it again in the balance.
    user.SetEarnScoin(2'000'000'000);
    user.SetUsedScoin(-2'000'000'000);
    stats.IncreaseScoin(2'000'000'000);
    EXPECT_EQ(user.EarnScoin(), INT32_MAX);
    EXPECT_EQ(user.Scoin(), INT32_MAX);
}

TEST_F(StatsManagerTest, TotalsShowOnTheNamedTexts) {
    Text* scores = MakeDisplay("AllScoreValue");
    Text* stars = MakeDisplay("AllStarValue");
    Text* coins = MakeDisplay("ScoinValue");
    StatsManager& stats = *StatsManager::Instance();
    w.Frames(1); // the first frame looks the displays up
    stats.UpdateStats();
    EXPECT_EQ(scores->text, "0");
    EXPECT_EQ(stars->text, "0");

    // Holds its numbers as text and as a floating-point value, and they must count in the totals
    // like the others.
    LevelEntry fromServer;
    fromServer.Set("level_id", std::string("2"));
    fromServer.Set("score", std::string("250"));
    fromServer.Set("star", 1.0);
    user.SetMapsData({LevelEntry(1, 5000, 3), fromServer, LevelEntry(3, 2'000'000'000, 2),
                      LevelEntry(4, 2'000'000'000, 1)});
    user.SetEarnScoin(40);
    user.SetUsedScoin(50);
    stats.UpdateStats();
    // 5000 + 250 + two times 2,000,000,000 gives 4,000,005,250; the stars are 3 + 1 + 2 + 1 = 7
    // and the coins 40 - 50 = -10.
    EXPECT_EQ(scores->text, "4000005250"); // summed past the 32-bit range
    EXPECT_EQ(stars->text, "7");
    EXPECT_EQ(coins->text, "-10");
    EXPECT_EQ(Saved().Scoin(), -10);
}

TEST_F(StatsManagerTest, WithoutACoinDisplayTheTotalsNeitherRecomputeNorSave) {
    Text* stars = MakeDisplay("AllStarValue");
    GameObject::Create("ScoinValue"); // a name without a text is no display
    test::LogCapture log;
    StatsManager& stats = *StatsManager::Instance();
    w.Frames(1);
    EXPECT_TRUE(log.Contains("ScoinValue"));
    std::filesystem::remove(w.dataDir() / UserData::UserDataFile); // the first frame's energy check saved
    user.SetEarnScoin(9);
    // Deliberately out of step with the 9 earned, so a recomputed balance would show.
    user.SetScoin(1);
    user.SetMapsData({LevelEntry(1, 1, 3)});
    stats.UpdateStats();
    // The star total is still written, so one missing display does not hold back the others.
    EXPECT_EQ(stars->text, "3");
    EXPECT_EQ(user.Scoin(), 1);
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / UserData::UserDataFile));
}

TEST_F(StatsManagerTest, EachLoadedSceneGetsItsDisplaysFilled) {
    w.world().AddScene("Play", [](const Scene&) {});
    w.world().AddScene("MapSelect", [](const Scene&) { MakeDisplay("AllStarValue"); MakeDisplay("ScoinValue"); });
    w.world().LoadSceneImmediate(0);
    StatsManager& stats = *StatsManager::Instance();
    w.Frames(1);
    EXPECT_FALSE(stats.currentStars);
    user.SetMapsData({LevelEntry(1, 100, 2)});
    user.SetEarnScoin(70);

    // The second visit builds new objects under the same names, so a display kept from the first
    // would not match the one found in the scene.
    for (int visit = 0; visit < 2; ++visit) {
        w.world().LoadScene("MapSelect");
        // The test never calls UpdateStats here: this frame must load the scene, find the displays
        // and fill them.
        w.Frames(1);
        // The lines below dereference the display, so the test stops if it was not found.
        ASSERT_TRUE(stats.currentStars) << visit;
        EXPECT_EQ(stats.currentStars->text, "2");
        EXPECT_EQ(stats.currentScoin->text, "70");
        EXPECT_EQ(stats.currentStars.get(), GameObject::Find("AllStarValue")->GetComponent<Text>());
        // Leaving the scene drops its displays.
        w.world().LoadScene("Play");
        w.Frames(1);
        EXPECT_FALSE(stats.currentStars) << visit;
    }
    EXPECT_EQ(StatsManager::Instance(), &stats);
}

} // namespace
} // namespace qt
