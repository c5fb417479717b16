// The map scene: buttons and stars as the record has them, the outcome of a finished level played
// back on arrival (stars one by one with their sounds, ten coins per new star, the next level
// unlocked and pressed), the chapter unlocks, friends on the map, scrolling by the wheel and by
// dragging with the camera in step, and the back key.

#include "core/LevelEntry.h"
#include "core/Settings.h"
#include "core/StringConstrain.h"
#include "engine/Input.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "meta/CameraMovement.h"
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
    std::map<std::string, double> at;
    void Mark(const std::string& what, bool happened, double now) {
        if (happened && !at.count(what)) at[what] = now;
    }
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
    const int frames = static_cast<int>(std::lround(seconds / test::TestWorld::kFrame));
    for (int frame = 1; frame <= frames; ++frame) {
        s.w.Frames(1);
        const double now = frame * test::TestWorld::kFrame;
        for (int level : levels) {
            const std::string name = "level " + std::to_string(level);
            for (int n = 1; n <= 3; ++n) t.Mark(name + " star " + std::to_string(n), s.LitStars(level) >= n, now);
            t.Mark(name + " playable", s.Button(level)->Interactable(), now);
        }
        for (SoundID id : {SoundID::Star1, SoundID::Star2, SoundID::Star3}) {
            AudioSource* player = s.Player(id);
            const bool started = player->isPlaying() && player->time() < lastTime[id] + 1e-4f && player->time() < 0.05f;
            t.Mark("sound Star" + std::to_string(static_cast<int>(id) - static_cast<int>(SoundID::Star1) + 1), started, now);
            lastTime[id] = player->isPlaying() ? player->time() : 1e9f;
        }
        if (s.popups->popupPlayLevel->activeSelf())
            t.Mark("play popup for level " + std::to_string(s.popups->GetCurrentLevel()), true, now);
    }
    return t;
}

void ExpectAbout(const Timeline& t, const std::string& what, double seconds) {
    auto when = t.When(what);
    ASSERT_TRUE(when) << what << " never happened";
    EXPECT_NEAR(*when, seconds, 0.05) << what;
}

TEST(MapSelectTest, AFreshRecordOpensLevelOneOnlyWithNoStarsAndNoChapterThreeUnlock) {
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

TEST(MapSelectTest, TheFirstWinOfLevelSevenLightsTwoStarsAddsTwentyCoinsAndPressesLevelEight) {
    MapScene s;
    s.Played({3, 3, 3, 3, 3, 3});
    UserData::Instance().SetEarnScoin(100);
    UserData::Instance().SetScoin(100);
    s.maps->currentLevelPlayed = 7;
    s.maps->currentLevelStar = 0;
    s.maps->FinishLevel(5000, 2);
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
    s.maps->currentLevelStar = 1;
    s.maps->FinishLevel(9000, 3);
    s.Open();

    EXPECT_EQ(s.LitStars(3), 1) << "the star it had shows at once";
    Timeline t = Watch(s, 3.5, {3});
    ExpectAbout(t, "level 3 star 2", 1.5);
    ExpectAbout(t, "level 3 star 3", 2.0);
    ExpectAbout(t, "sound Star1", 1.5);
    ExpectAbout(t, "sound Star2", 2.0);
    EXPECT_FALSE(t.When("sound Star3"));
    EXPECT_EQ(UserData::Instance().EarnScoin(), 60);
    EXPECT_FALSE(t.When("play popup for level 6")) << "no level was opened";
    EXPECT_EQ(s.Playable(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(MapSelectTest, AReplayWithFewerStarsAndAHigherScoreShowsTheLowerCountWithoutAnimation) {
    MapScene s;
    s.Played({3, 2, 3});
    const int earned = UserData::Instance().EarnScoin();
    s.maps->currentLevelPlayed = 3;
    s.maps->currentLevelStar = 3;
    s.maps->FinishLevel(5000, 1);
    s.Open();
    Timeline t = Watch(s, 3, {3});
    EXPECT_EQ(s.LitStars(3), 1);
    EXPECT_FALSE(t.When("sound Star1"));
    EXPECT_EQ(UserData::Instance().EarnScoin(), earned);
}

} // namespace
} // namespace qt
