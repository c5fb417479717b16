#include "play/PlayGUIController.h"

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

void PlayGUIController::Awake() { Application::targetFrameRate = Settings::TargetFrameRate; }

void PlayGUIController::Start() { SoundManager::Instance()->PlayMusic(SoundID::MainMenu); }

void PlayGUIController::Play() {
    std::string scene = Settings::MapSelectScene;
    if (!UserData::Instance().CompleteBeginTutorial()) {
        scene = BeginnerTutorialScene;
        GameState::isJoinNewer = true;
    }
    SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
    if (World* world = World::current(); world && !world->SceneByName(scene).IsValid()) {
        Debug::Log("PlayGUIController: the game has no scene '" + scene + "' yet; " + StandInScene + " stands in");
        scene = StandInScene;
    }
    SceneManager::LoadScene(scene);
}

void PlayGUIController::Pacricy() {
    Debug::LogWarning("PlayGUIController: the privacy page opens through the platform kit, which this build does "
                      "not have yet");
}

} // namespace qt
