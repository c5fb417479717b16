/*
 * Gives the world its list of scenes, each as a callback that builds the scene when it is loaded.
 * The callbacks here first ensure the clocks and the persistent managers, then add what belongs to
 * the scene itself. Those ensuring steps can be repeated, so a scene may be the first one loaded
 * or follow another.
 */
#include "app/GameScenes.h"

#include "app/GamePrefabs.h"
#include "app/LevelScenes.h"
#include "app/MainMenuScene.h"
#include "app/MapSelectScene.h"
#include "app/SurvivalScene.h"
#include "app/TutorialScenes.h"
#include "app/UIScenesLayer.h"

#include "core/GameMain.h"
#include "core/PersistentClockKeeper.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/timescale/Timekeeper.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "platform/Analytics.h"
#include "platform/InsAdEvaluate.h"
#include "platform/AppDelegate.h"
#include "play/MapManager.h"
#include "play/StatsManager.h"
#include "presentation/FadePanel.h"
#include "presentation/KeyboardTap.h"
#include "presentation/SoundManager.h"

namespace qt {

// Does nothing once a Timekeeper exists. Root is added before Snake and Monster because both name
// it as their parent clock.
void GameScenes::EnsureClockKeeper() {
    if (Timekeeper::instance()) return;
    GameObject* keeperObject = GameObject::Create("Timekeeper");
    auto* keeper = keeperObject->AddComponent<Timekeeper>();
    keeper->AddClock("Root");
    keeper->AddClock("Snake", "Root");
    keeper->AddClock("Monster", "Root");
    keeperObject->AddComponent<PersistentClockKeeper>()->clocks = {"Root", "Snake", "Monster"};
}

void GameScenes::EnsureScreenLayers() {
    PopupManager::Instance();
    UIScenesLayer::Ensure();
    FadePanel::Instance();
    KeyboardTap::Instance();
}

// Creates a new object at each call without looking for an existing one, so a scene's set-up calls
// it once.
void GameScenes::PlaceAppDelegate() { GameObject::Create("AppDelegate")->AddComponent<AppDelegate>(); }

void GameScenes::EnsurePersistentManagers() {
    // Each finds the one that exists or makes it, marked to survive scene loads.
    MapManager::Instance();
    StatsManager::Instance();
    EnsureScreenLayers();
    SoundManager::Instance();
    ApiManager::Instance();
    Analytics::Instance();
    InsAdEvaluate::Instance();
}

void GameScenes::Register(World& world) {
    // The order of the AddScene calls sets the build indices, so a scene inserted among these
    // shifts the ones after it.
    world.AddScene(Boot, [](const Scene&) {
        EnsureClockKeeper();
        EnsurePersistentManagers();
        GameObject::Create("GameMain")->AddComponent<GameMain>();
    });
    world.AddScene(Play, [](const Scene&) {
        EnsureClockKeeper();
        EnsurePersistentManagers();
        PlaceAppDelegate();
        MainMenuScene::Build();
    });
    world.AddScene(Settings::MapSelectScene, [](const Scene&) {
        EnsureClockKeeper();
        EnsurePersistentManagers();
        PlaceAppDelegate();
        MapSelectScene::Build(LevelScenes::ShippedLevels());
    });
    // Runs during registration, not inside a scene callback, so the templates are in the registry
    // before the first scene is built.
    RegisterGamePrefabs();
    LevelScenes::Register(world);
    TutorialScenes::Register(world);
    // Added after the levels and tutorials, which leaves their build indices unaffected.
    world.AddScene(SurvivalScene::Name, [](const Scene&) {
        EnsureClockKeeper();
        EnsurePersistentManagers();
        PlaceAppDelegate();
        SurvivalScene::Build();
    });
}

} // namespace qt
