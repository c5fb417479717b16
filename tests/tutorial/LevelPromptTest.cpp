// The prompt zones of the first levels as a player meets them: each stops the snake while its
// lesson is due and stays silent once the record holds the lesson done, also after the program
// restarts; the level checker plays as a player who has had every lesson.

#include "app/GameScenes.h"
#include "app/LevelCheck.h"
#include "app/LevelScenes.h"
#include "app/TutorialZone.h"
#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/backend/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupManager.h"
#include "play/Toolkit.h"
#include "tests/support/TestWorld.h"
#include "tests/tutorial/TutorialDriver.h"
#include "tutorial/LevelLesson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace qt {
namespace {

using test::TutorialDriver;

/// A record past the opening tutorial, with `lessons` done on top.
void FreshRecord(const std::function<void(UserData&)>& lessons = nullptr) {
    // The record is a single instance shared by the whole process, so lessons done in an earlier
    // test would carry over without this. The wipe comes first because `lessons` sets its flags on
    // the clean record.
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    UserData::Instance().SetCompleteBeginTutorial(true);
    if (lessons) lessons(UserData::Instance());
}

// The scenes are registered only when the world does not know them yet, so this may be called
// again on the same world. An ASSERT in here leaves only this helper, which is why callers wrap it
// in ASSERT_NO_FATAL_FAILURE: otherwise the test would run on with no level.
void LoadLevel(test::TestWorld& w, int level) {
    if (!w.world().SceneByName(GameScenes::Play).IsValid()) GameScenes::Register(w.world());
    ASSERT_TRUE(w.world().LoadSceneImmediate(w.world().SceneByName(Settings::LevelScene + std::to_string(level)).buildIndex));
    w.Frames(1);
}

// Needs a loaded level with the snake's head in it, since the found object is used straight away.
Vector2 Head() { return GameObject::Find(Settings::SnakeHead)->transform()->position(); }

TEST(LevelPromptTest, AZoneStopsTheSnakeOnlyWhileItsLessonIsDue) {
    // `lessons` runs on top of the finished opening tutorial, and `shown` says whether the panel
    // must then come up.
    struct Case {
        int level;
        const char* panel;
        std::function<void(UserData&)> lessons;
        bool shown;
    };
    auto phase1 = [](UserData& u) { u.SetCompleteTutorialPhase1(true), u.SetWasPlayedTutorial(true); };
    // Most panels come as a pair, once due and once with the flag that silences them, so a zone
    // that is dead or one that ignores the record fails one of the two. The number in a panel's
    // name need not be the level's: Level40Tutorial belongs to level 7, Level20Tutorial to 9 and
    // Level26Tutorial to 14.
    const Case cases[] = {
        {1, "Level1Tutorial4", nullptr, true},
        {1, "Level1Tutorial4", phase1, false},
        {3, "Level3Tutorial", phase1, true},
        {3, "Level3Tutorial", [&](UserData& u) { phase1(u), u.SetCompleteTutorialPhase1_2(true); }, false},
        {5, "Level5Tutorial", phase1, false}, // no walking monster in level 5
        {7, "Level40Tutorial", phase1, true},
        {7, "Level40Tutorial", [&](UserData& u) { phase1(u), u.SetCompleteTutorialPhase5(true); }, false},
        {9, "Level20Tutorial", phase1, true},
        {9, "Level20Tutorial", [&](UserData& u) { phase1(u), u.SetCompleteTutorialPhase3(true); }, false},
        {14, "Level26Tutorial", phase1, true},
        {14, "Level26Tutorial", [&](UserData& u) { phase1(u), u.SetCompleteTutorialPhase4(true); }, false},
    };
    // Each case gets its own world and record, so a pause or a flag left by one case cannot decide
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Level") + std::to_string(c.level) + " " + c.panel + (c.shown ? " due" : " done"));
        test::TestWorld w;
        TutorialDriver p{w};
        FreshRecord(c.lessons);
        ASSERT_NO_FATAL_FAILURE(LoadLevel(w, c.level));
        p.Tap(); // the snake sets off on its first straight, where the zone lies
        // A panel that must stay away costs the full 20 s of world time, about 1200 frames, before
        // the wait gives up. The wait looks at the panel between frames, so even a short
        // appearance counts as shown.
        const bool shown = p.WaitShown(c.panel, 20);
        ASSERT_EQ(shown, c.shown);
        Common* common = Common::ShareInstance();
        // A silent zone must not stop the snake either: a pause with no panel would leave the
        // player with nothing to tap.
        if (!shown) {
            EXPECT_FALSE(common->isGamePause);
            continue;
        }
        EXPECT_TRUE(common->isGamePause);
        EXPECT_TRUE(GameObject::Find("Arrow") || c.level == 1) << "what the lesson is about is pointed out";
        const Vector2 stopped = Head();
        // The comparison is exact, so even a slow drift during the two seconds fails. They also
        // outlast the 1.1 s that the other level tests let pass before tapping Btn.
        w.Seconds(2);
        EXPECT_EQ(Head(), stopped) << "the snake waits for the panel";
        ASSERT_TRUE(p.Click("Btn"));
        ASSERT_TRUE(p.WaitHidden(c.panel, 3));
        EXPECT_FALSE(common->isGamePause);
        // The pause flag alone does not prove that the snake moves again, so half a second runs
        // and the head must have left the spot.
        w.Seconds(0.5);
        EXPECT_NE(Head(), stopped);
    }
}

TEST(LevelPromptTest, ALessonCompletedIsNeverShownAgainAfterTheProgramRestarts) {
    std::string file;
    {
        // This world lives only in the inner block, so it is gone before the second one is built.
        // The record's bytes are copied out inside the block because the data folder is temporary
        // and belongs to this world.
        test::TestWorld w;
        TutorialDriver p{w};
        FreshRecord();
        ASSERT_NO_FATAL_FAILURE(LoadLevel(w, 1));
        ASSERT_NO_FATAL_FAILURE(test::PlayLevelOneLessons(p));
        // Read back from the file and not from memory, so a lesson that was marked done but not
        // written fails here.
        auto saved = TutorialDriver::SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->CompleteTutorialPhase1());
        EXPECT_TRUE(saved->WasPlayedTutorial());
        std::ifstream in(Application::persistentDataPath() + "/" + UserData::UserDataFile, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The program starts again on the same record file; level 1 then plays its stored taps with no prompt.
    test::TestWorld w;
    TutorialDriver p{w};
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // SavedRecord reads them on the next line.
    std::ofstream(Application::persistentDataPath() + "/" + UserData::UserDataFile, std::ios::binary) << file;
    auto saved = TutorialDriver::SavedRecord();
    ASSERT_TRUE(saved);
    // The shared instance still holds the first half's values. Replacing it with what the file
    // gave makes the rest depend on the saved record, as after a real restart.
    UserData::Instance() = *saved;
    ASSERT_NO_FATAL_FAILURE(LoadLevel(w, 1));
    std::string error;
    auto taps = ParseTapScript(*LevelScenes::Solution("Level1"), error);
    ASSERT_TRUE(taps) << error;
    // The script's tap times count from this moment, right after the level has loaded.
    const double start = w.world().time().realtime;
    bool paused = false;
    for (const ScriptedInput& tap : *taps) {
        // Time moves in whole frames, so a tap lands on the first frame at or after its time. A
        // tap at 0.02 s goes out after two frames, at about 0.033 s.
        while (w.world().time().realtime - start < tap.time) {
            w.Frames(1);
            paused = paused || Common::ShareInstance()->isGamePause;
        }
        // Press and release go out with no frame between them, unlike TapAt, which runs two frames
        // per tap. The script so keeps its own timing.
        w.world().input().PressTouch(0, tap.position);
        w.world().input().ReleaseTouch(0, tap.position);
    }
    // The pause flag is sampled in the condition too, so a prompt that stops the snake after the
    // last tap is still noticed.
    ASSERT_TRUE(p.WaitFor(
        [&] {
            paused = paused || Common::ShareInstance()->isGamePause;
            return Common::ShareInstance()->isMapCompleted;
        },
        30))
        << "head at " << Head().x << ", " << Head().y << "; paused " << paused;
    EXPECT_FALSE(paused);
    for (const char* panel : {"Level1Tutorial", "Level1Tutorial2", "Level1Tutorial4"}) EXPECT_FALSE(TutorialDriver::Shown(panel));
}

TEST(LevelPromptTest, AOnceOnlyPromptStaysAwayAfterALostLifeInTheSameScene) {
    test::TestWorld w;
    TutorialDriver p{w};
    FreshRecord([](UserData& u) { u.SetCompleteTutorialPhase1(true); });
    ASSERT_NO_FATAL_FAILURE(LoadLevel(w, 3));
    p.Tap();
    ASSERT_TRUE(p.WaitShown("Level3Tutorial"));
    w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitHidden("Level3Tutorial", 3));
    // The lesson counts as done once its panel is closed, before the level is finished; the lost
    // life below must not undo it.
    EXPECT_TRUE(UserData::Instance().CompleteTutorialPhase1_2());
    // No turn: the head runs into the hedge; the next tap restarts, the one after sets off again.
    Common* common = Common::ShareInstance();
    ASSERT_TRUE(p.WaitFor([&] { return common->isCantMove; }, 20));
    w.Seconds(0.6);
    p.Tap();
    p.Tap();
    EXPECT_FALSE(p.WaitShown("Level3Tutorial", 8));
    EXPECT_FALSE(common->isGamePause);
    // The panel was put back for another use: its words clear, in their place.
    EXPECT_EQ(Global::FindChild(GameObject::Find("PromptCanvas"), "Level3Tutorial")->transform()->Find("Text")
                  ->gameObject()->GetComponent<Text>()->alpha(), 0);
}

TEST(LevelPromptTest, TheBoosterLessonGivesTwoHundredCoinsAndLeadsToTheMonsterHunter) {
    test::TestWorld w;
    TutorialDriver p{w};
    // The earlier lessons are marked done, but not the booster lesson, which is the one under
    // test.
    FreshRecord([](UserData& u) {
        u.SetCompleteTutorialPhase1(true), u.SetCompleteTutorialPhase1_2(true), u.SetCompleteTutorialPhase2(true);
    });
    // Taken before the level loads, as the base for the later sums, so the test holds whatever a
    // reset record starts with.
    const int coins = UserData::Instance().EarnScoin();
    ASSERT_NO_FATAL_FAILURE(LoadLevel(w, 10));
    p.Tap();
    // This wait is tuned to the level's layout and the snake's speed. If either changes, the tap
    // misses the bend and the wait for the panel below fails.
    w.Seconds(4.5);
    p.Tap(); // the level's first bend
    // The monster lesson first, while the booster lesson is due.
    ASSERT_TRUE(p.WaitShown("Level5Tutorial", 20));
    // The beetle nearest the zone is pointed out, the one the snake meets first.
    const Vector2 head = Head();
    // Squared distances order the beetles just as real ones would, without a root. On a tie the
    // first one found stays.
    GameObject* nearest = nullptr;
    for (GameObject* beetle : GameObject::FindGameObjectsWithTag(Settings::MonsterTag))
        if (!nearest || (beetle->transform()->position() - head).sqrMagnitude() <
                            (nearest->transform()->position() - head).sqrMagnitude())
            nearest = beetle;
    ASSERT_NE(nearest, nullptr);
    ASSERT_NE(GameObject::Find("Arrow"), nullptr);
    EXPECT_EQ(GameObject::Find("Arrow")->transform()->position(), nearest->transform()->position());
    w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitShown("Level6Tutorial", 20));
    ASSERT_TRUE(p.WaitShown("ArrowCoin", 2));
    EXPECT_FALSE(TutorialDriver::Shown("ArrowToolkitTutorial")) << "the arrow to the pause button waits for the count";
    // The coins are counted up over time: while ArrowCoin shows, the sum is still short of 200
    // more, and the next arrow comes only once it is complete.
    EXPECT_LT(UserData::Instance().EarnScoin(), coins + 200);
    ASSERT_TRUE(p.WaitShown("ArrowToolkitTutorial", 5));
    EXPECT_EQ(UserData::Instance().EarnScoin(), coins + 200);

    ASSERT_TRUE(p.Click("MenuButton"));
    ASSERT_TRUE(p.WaitShown("ArrowToolkitTutorial2", 2));
    EXPECT_FALSE(TutorialDriver::Shown("ArrowToolkitTutorial"));
    GameObject* hunter = nullptr;
    for (Toolkit* toolkit : FindObjectsOfType<Toolkit>())
        if (toolkit->type == ToolkitType::TOOLKIT_MONSTER_HUNTER) hunter = toolkit->gameObject();
    ASSERT_NE(hunter, nullptr);
    w.Seconds(0.6);
    const Vector2 pointer = GameObject::Find("ArrowToolkitTutorial2")->transform()->position();
    EXPECT_NEAR(pointer.x, hunter->transform()->position().x, 1) << "the arrow stands over the hunter's button";
    EXPECT_GT(pointer.y, hunter->transform()->position().y);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the button: (100,
    // 200) and (180, 260) give (140, 230).
    auto corners = hunter->GetComponent<RectTransform>()->GetWorldCorners();
    p.TapAt((corners[0] + corners[2]) / 2);
    ASSERT_TRUE(p.WaitShown("ToolkitTutorialHand", 2)) << "the confirmation popup shows the lesson's hint";
    w.Seconds(0.6);
    // Click returns true because the button is shown, not because it did anything. The refusal is
    // seen only in the hint still standing half a second later.
    ASSERT_TRUE(p.Click("CancelButton"));
    w.Seconds(0.5);
    EXPECT_TRUE(TutorialDriver::Shown("ToolkitTutorialHand")) << "cancel is refused while the lesson runs";
    ASSERT_TRUE(p.Click("ConfirmButton"));
    ASSERT_TRUE(p.WaitHidden("Level6Tutorial", 3));
    EXPECT_TRUE(UserData::Instance().CompleteToolkitTutorial());
    auto saved = TutorialDriver::SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->CompleteToolkitTutorial());
    // Confirming takes 35 coins from the 200 just given: a player who began with 0 is left with
    // 165.
    EXPECT_EQ(UserData::Instance().Scoin(), coins + 200 - 35);
}

TEST(LevelPromptTest, TheCheckerPlaysThroughThePromptsAndReportsAZoneNamingNoPrompt) {
    const std::string shipped = Application::streamingAssetsPath() + "/levels/Level1.tmj";
    const LevelCheck::Result result = LevelCheck::Check(shipped);
    EXPECT_TRUE(result.Sound()) << (result.problems.empty() ? "" : result.problems.front());
    ASSERT_TRUE(result.replay);
    EXPECT_EQ(result.replay->deaths, 0);

    std::ifstream in(shipped);
    std::stringstream text;
    text << in.rdbuf();
    // The quotes are part of the pattern, so only the whole name is replaced and a longer one such
    // as "Level1Tutorial41" stays as it is.
    const std::string broken = std::regex_replace(text.str(), std::regex("\"Level1Tutorial4\""), "\"Level99Tutorial\"");
    // If the level no longer named this panel, the copy would equal the original and the check
    // below would prove nothing.
    ASSERT_NE(broken, text.str());
    // The checker runs a world of its own: no test world around it.
    const auto dir = std::filesystem::temp_directory_path() / ("quarterturn-prompt-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test programs running side by side from
    // overwriting each other's copy.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Level1.tmj").string();
    std::ofstream(path) << broken;
    const LevelCheck::Result bad = LevelCheck::Check(path);
    // The folder goes before the expectations, as the result already holds the problems it found.
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(bad.Sound());
    bool reported = false;
    for (const std::string& problem : bad.problems) reported = reported || problem.find("'Level99Tutorial'") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(LevelPromptTest, EveryPromptsWordsFitTheirBox) {
    for (int level : {1, 2, 3, 5, 7, 9, 10, 14}) {
        SCOPED_TRACE("Level" + std::to_string(level));
        test::TestWorld w;
        // No lesson is marked done here. The measuring also takes in inactive texts, so no panel
        // has to be brought up by play.
        FreshRecord();
        ASSERT_NO_FATAL_FAILURE(LoadLevel(w, level));
        GameObject* canvas = GameObject::Find(TutorialZone::Canvas);
        ASSERT_NE(canvas, nullptr) << "the level holds prompt zones";
        // At least one text must have been measured, or a canvas without words would pass
        // unnoticed.
        EXPECT_GE(TutorialDriver::ExpectWordsFit(canvas), 1);
    }
}

} // namespace
} // namespace qt
