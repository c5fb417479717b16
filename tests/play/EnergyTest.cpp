// The energy clock: units credited for wall-clock time (the game closed included) on the first
// frame, the countdown, spending from a full bar, the cap, and the record kept in step.

#include "app/GameScenes.h"
#include "core/Helper.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "platform/Analytics.h"
#include "play/MapManager.h"
#include "presentation/FadePanel.h"
#include "presentation/SoundManager.h"
#include "play/StatsManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace qt {
namespace {

constexpr double kNow = 1'766'000'000.25;

class EnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        StatsManager::SetClock([this] { return now; });
        NewRun();
    }
    void TearDown() override { StatsManager::SetClock(nullptr); }

    void NewRun() {
        user = UserData();
        user.Reset();
        // The countdown is shared by every instance and is 0 when a run of the program begins; an
        // evaluation at full energy puts it back to 0, so each test starts as a new run.
        StatsManager::Instance()->OnEnergyChanged(Settings::MaxEnergy);
        Object::Destroy(StatsManager::Instance()->gameObject());
        w.Frames(1);
    }

    /// The game starts with this stored energy and interval start, and runs its first frame.
    StatsManager& Launch(int energy, double startSeconds) {
        user.SetEnergy(energy);
        user.SetEnergyStartSeconds(startSeconds);
        StatsManager& stats = *StatsManager::Instance();
        w.Frames(1);
        return stats;
    }
    UserData Saved() const {
        UserData saved;
        EXPECT_TRUE(Helper::Load(UserData::UserDataFile, saved));
        return saved;
    }

    test::TestWorld w;
    UserData& user = UserData::Instance();
    double now = kNow;
};

TEST_F(EnergyTest, TheFirstFrameCreditsTheTimeSpentClosed) {
    struct Case {
        int energy;
        double secondsAgo;
        int energyAfter;
        double startMovedBy; // relative to the stored start
        float countdown;
    };
    const Case cases[] = {
        {7, 2000, 9, 1800, 700},   // two units, 700 s to the third
        {7, 899, 7, 0, 1},         // not yet one interval
        {9, 900, 10, 0, 0},        // exactly one interval: full, the start stays for the next evaluation
        {2, 100000, 10, 6300, -92800}, // capped at full; the start moved only until the bar filled
        {5, -50, 5, 0, 950},       // a start in the future (the clock was set back) credits nothing
    };
    for (const Case& c : cases) {
        NewRun();
        const double start = now - c.secondsAgo;
        Launch(c.energy, start);
        EXPECT_EQ(user.Energy(), c.energyAfter) << c.energy << " / " << c.secondsAgo;
        EXPECT_DOUBLE_EQ(user.EnergyStartSeconds(), start + c.startMovedBy) << c.secondsAgo;
        EXPECT_FLOAT_EQ(StatsManager::EnergyCountdown(), c.countdown) << c.secondsAgo;
        UserData saved = Saved();
        EXPECT_EQ(saved.Energy(), c.energyAfter);
        EXPECT_DOUBLE_EQ(saved.EnergyStartSeconds(), user.EnergyStartSeconds());
    }
}

TEST_F(EnergyTest, FullEnergyAfterTheLastIntervalIsClearedByTheNextEvaluation) {
    StatsManager& stats = Launch(9, now - 900);
    ASSERT_EQ(user.Energy(), 10);
    stats.OnEnergyChanged(user.Energy());
    EXPECT_EQ(user.EnergyStartSeconds(), 0);
    EXPECT_EQ(StatsManager::EnergyCountdown(), 0);
}

TEST_F(EnergyTest, SpendingFromAFullBarStartsTheFirstIntervalNow) {
    StatsManager& stats = Launch(10, 0);
    stats.DescreaseEnergy();
    EXPECT_EQ(user.Energy(), 9);
    EXPECT_EQ(user.EnergyStartSeconds(), kNow);
    EXPECT_FLOAT_EQ(StatsManager::EnergyCountdown(), 900);
    EXPECT_EQ(Saved().EnergyStartSeconds(), kNow);

    // Spending again later keeps the running interval.
    now += 100;
    stats.DescreaseEnergy();
    EXPECT_EQ(user.Energy(), 8);
    EXPECT_EQ(user.EnergyStartSeconds(), kNow);
}

TEST_F(EnergyTest, EnergyStaysWithinZeroAndTheMaximum) {
    StatsManager& stats = Launch(1, now - 10);
    stats.DescreaseEnergy();
    stats.DescreaseEnergy();
    EXPECT_EQ(user.Energy(), 0);

    stats.IncreaseEnergy(3);
    EXPECT_EQ(user.Energy(), 3);
    user.SetEnergy(9);
    stats.IncreaseEnergy(3);
    EXPECT_EQ(user.Energy(), 10);
    EXPECT_EQ(user.EnergyStartSeconds(), 0);
    EXPECT_EQ(StatsManager::EnergyCountdown(), 0);
    stats.IncreaseEnergy(INT32_MAX);
    EXPECT_EQ(user.Energy(), 10);

    user.SetEnergy(3);
    stats.SetFullEnergy();
    EXPECT_EQ(user.Energy(), 10);
    EXPECT_EQ(Saved().Energy(), 10);
}

TEST_F(EnergyTest, ServerEnergyBelowAFullBarStartsANewInterval) {
    StatsManager& stats = Launch(10, 0);
    user.SetEnergy(4); // as the statistics reply writes it
    stats.OnEnergyChanged(4);
    EXPECT_EQ(user.EnergyStartSeconds(), kNow);
    EXPECT_FLOAT_EQ(StatsManager::EnergyCountdown(), 900);
    // A positive countdown is left alone until the bar is full again.
    now += 5000;
    stats.OnEnergyChanged(4);
    EXPECT_EQ(user.Energy(), 4);
    EXPECT_FLOAT_EQ(StatsManager::EnergyCountdown(), 900);
}

TEST_F(EnergyTest, AnEnergyChangeBeforeTheFirstFrameKeepsTheRunningInterval) {
    // A level finished before anything else asked for the manager.
    user.SetEnergy(5);
    user.SetEnergyStartSeconds(now - 1000);
    StatsManager::Instance()->IncreaseEnergy(1);
    EXPECT_EQ(user.Energy(), 7); // the unit of the level and one interval
    EXPECT_DOUBLE_EQ(user.EnergyStartSeconds(), now - 100);
    EXPECT_FLOAT_EQ(StatsManager::EnergyCountdown(), 800);
    w.Frames(1);
    EXPECT_EQ(user.Energy(), 7);
}

TEST_F(EnergyTest, TheGameCreditsTheTimeSpentClosedAsItStartsWhicheverSceneComesFirst) {
    // Launched normally (the boot scene, then the menu) or straight into a level: the persistent
    // managers are there from the start, and the energy of the time closed is counted at once.
    struct Case {
        const char* first;
        const char* shown;
    };
    GameScenes::Register(w.world());
    for (const Case& c : {Case{GameScenes::Boot, GameScenes::Play}, Case{"Level3", "Level3"}}) {
        SCOPED_TRACE(c.first);
        // A new process: none of the persistent managers exists yet.
        for (GameObject* manager : {MapManager::Instance()->gameObject(), PopupManager::Instance()->gameObject(),
                                    SoundManager::Instance()->gameObject(), ApiManager::Instance()->gameObject(),
                                    Analytics::Instance()->gameObject(), FadePanel::Instance()->gameObject()})
            Object::Destroy(manager);
        NewRun();
        ASSERT_FALSE(MapManager::IsActive() || PopupManager::IsActive() || SoundManager::IsActive() ||
                     ApiManager::IsActive() || Analytics::IsActive() || FadePanel::IsActive() ||
                     StatsManager::IsActive());
        user.SetEnergy(7);
        user.SetEnergyStartSeconds(kNow - 2000);
        ASSERT_TRUE(w.world().LoadSceneImmediate(w.world().SceneByName(c.first).buildIndex));
        w.Seconds(1);
        EXPECT_EQ(w.world().activeScene().name, c.shown);
        EXPECT_TRUE(StatsManager::IsActive());
        EXPECT_TRUE(MapManager::IsActive());
        EXPECT_TRUE(PopupManager::IsActive());
        EXPECT_TRUE(SoundManager::IsActive());
        EXPECT_TRUE(ApiManager::IsActive());
        EXPECT_TRUE(Analytics::IsActive());
        EXPECT_TRUE(FadePanel::IsActive());
        EXPECT_EQ(user.Energy(), 9);
        EXPECT_DOUBLE_EQ(user.EnergyStartSeconds(), kNow - 200);
        EXPECT_FLOAT_EQ(StatsManager::EnergyCountdown(), 700);
        EXPECT_EQ(Saved().Energy(), 9);
    }
}

TEST(EnergyClock, TheDefaultClockIsUtcSecondsSince1970) {
    const double system =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(StatsManager::Now(), system, 5);
    EXPECT_GT(StatsManager::Now(), 1.6e9);
}

} // namespace
} // namespace qt
