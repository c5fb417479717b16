// The boot scene and the main menu: start-up reaches the menu, and its play button leads to the
// beginner tutorial or the map, with level 1 standing in while those scenes are missing.

#include "app/GameScenes.h"
#include "app/MainMenuScene.h"
#include "core/GameState.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qt {
namespace {

void Click(test::TestWorld& w, const std::string& name) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 centre = (corners[0] + corners[2]) / 2;
    w.world().input().PressTouch(0, centre);
    w.Frames(1);
    w.world().input().ReleaseTouch(0, centre);
    w.Seconds(0.6); // the click, then the fader's half second before the scene switch
}

TEST(MainMenuTest, TheBootSceneOpensTheMenuAfterHalfASecond) {
    test::TestWorld w;
    Application::targetFrameRate = 30;
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(0);
    w.Seconds(0.45);
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::Boot);
    w.Seconds(0.1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::Play);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(Application::targetFrameRate, 60);
    for (const char* shown : {"Title", "PlayButton", "PrivacyLink", "MenuSnake"}) {
        GameObject* go = GameObject::Find(shown);
        ASSERT_NE(go, nullptr) << shown;
        EXPECT_TRUE(go->activeInHierarchy()) << shown;
    }
    EXPECT_FALSE(GameObject::Find("Title")->GetComponent<UIImage>()->sprite->isPlaceholder());

    // The privacy page's address is the kit's property "PAC_URL"; the kit opens it (here through
    // a stand-in opener that does nothing), and the menu stays.
    const std::filesystem::path bin = w.dataDir() / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    test::LogCapture log;
    Click(w, "PrivacyLink");
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(log.Contains("browser: opening https://example.com/quarterturn/privacy"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::Play);
}

TEST(MainMenuTest, PlayLeadsToTheTutorialUntilItIsCompleteAndToTheMapAfter) {
    struct Case {
        bool tutorialComplete;
        std::vector<const char*> scenes; // besides the menu and the map
        const char* loaded;
        bool joinNewer;
        const char* logged; // a line naming the missing scene, or nothing
    };
    const Case cases[] = {
        {false, {"Tutorial1"}, "Tutorial1", true, nullptr},
        {true, {"Tutorial1"}, "MapSelect", false, nullptr},
        {false, {}, "MapSelect", false, "no scene 'Tutorial1' yet; MapSelect stands in"},
        {true, {}, "MapSelect", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded + std::string(c.tutorialComplete ? ", tutorial complete" : ", tutorial not complete"));
        test::TestWorld w;
        UserData::Instance() = UserData();
        UserData::Instance().SetCompleteBeginTutorial(c.tutorialComplete);
        GameState::isJoinNewer = false;
        w.world().AddScene("Play", [](const Scene&) { MainMenuScene::Build(); });
        w.world().AddScene("MapSelect", nullptr);
        for (const char* scene : c.scenes) w.world().AddScene(scene, nullptr);
        w.world().LoadSceneImmediate(0);
        w.Frames(1);

        test::LogCapture log;
        Click(w, "PlayButton");
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.loaded);
        EXPECT_EQ(GameState::isJoinNewer, c.joinNewer);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    GameState::isJoinNewer = false;
}

} // namespace
} // namespace qt
