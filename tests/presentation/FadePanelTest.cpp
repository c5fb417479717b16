// The scene fader: it covers the screen before the next scene loads, half a second after it was
// asked, and uncovers the new scene; a second request while one waits loads once; taps stop at
// the panel while it covers.

#include "app/GamePrefabs.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"
#include "presentation/FadePanel.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

class FadePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGamePrefabs();
        // The order of the AddScene calls gives the build indices: First is 0, Second 1 and Third
        // 2. The panel is fetched while the first scene is being built, and the other two scenes
        // only count their loads.
        w.world().AddScene("First", [this](const Scene&) { fader = FadePanel::Instance(); });
        for (const char* name : {"Second", "Third"})
            w.world().AddScene(name, [this, name](const Scene&) { ++loads[name]; });
        w.world().LoadSceneImmediate(0);
        w.Seconds(0.6); // the first scene is uncovered
    }
    float Alpha() { return fader->_image->alpha(); }
    // The test scenes add no UI of their own, so a hit at this point comes from the fader.
    bool Blocks() { return !EventSystem::current()->RaycastAll({375, 667}).empty(); }

    test::TestWorld w;
    FadePanel* fader = nullptr;
    std::map<std::string, int> loads;
};

TEST_F(FadePanelTest, TheFirstSceneIsRevealed) {
    ASSERT_TRUE(fader->_image);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Blocks());
}

TEST_F(FadePanelTest, ItCoversTheScreenThenLoadsAndUncoversTheNextScene) {
    fader->LoadLevel("Second");
    // The checks fall at 0.2 s, half covered; 0.45 s, fully covered but still in the old scene;
    // 0.55 s, just after the load; and 1.05 s, uncovered again.
    w.Seconds(0.2);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.9f);
    EXPECT_TRUE(Blocks()) << "no taps while the screen changes";
    w.Seconds(0.25);
    EXPECT_EQ(Alpha(), 1) << "covered before the load";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    w.Seconds(0.1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_TRUE(fader->gameObject()->activeInHierarchy()) << "the same panel uncovers the new scene";
    w.Seconds(0.5);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Blocks());
}

TEST_F(FadePanelTest, ASecondRequestWhileOneWaitsLoadsOnce) {
    fader->LoadLevel("Second");
    w.Seconds(0.2);
    // Arrives 0.2 s into the first wait and replaces its target, so Second is never loaded. The
    // 1.2 s that follow would be long enough for a second load to show up in the counts.
    fader->LoadLevel("Third");
    w.Seconds(1.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Third");
    EXPECT_EQ(loads["Second"], 0);
    EXPECT_EQ(loads["Third"], 1);
}

TEST_F(FadePanelTest, ABuildIndexLoadsThatScene) {
    fader->LoadLevel(2);
    w.Seconds(0.6);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Third");
}

TEST(SceneOrTest, AMissingSceneGivesItsStandInWithALine) {
    test::TestWorld w;
    w.world().AddScene("Play", nullptr);
    // The capture has to exist before the calls whose log line it checks. Only Play is registered,
    // so the first call returns its first name and the second falls back.
    test::LogCapture log;
    EXPECT_EQ(FadePanel::SceneOr("Play", "Level1"), "Play");
    EXPECT_EQ(FadePanel::SceneOr("MapSelect", "Play"), "Play");
    EXPECT_TRUE(log.Contains("no scene 'MapSelect' yet; Play stands in"));
}

} // namespace
} // namespace qt
