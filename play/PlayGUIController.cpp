/*
 * Handles the main menu: loading the scene sets the frame rate and starts the music, and the two
 * play buttons sound a click, then hand a scene name to FadePanel.
 */
#include "play/PlayGUIController.h"

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "platform/KVApp.h"
#include "platform/KVAppInfo.h"
#include "presentation/FadePanel.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

void PlayGUIController::Awake() { Application::targetFrameRate = Settings::TargetFrameRate; }

void PlayGUIController::Start() { SoundManager::Instance()->PlayMusic(SoundID::MainMenu); }

void PlayGUIController::Play() {
    // Held as a std::string so that the comparison below goes by text, not by pointer.
    std::string scene = Settings::MapSelectScene;
    // Once the tutorial is complete, this branch is skipped and isJoinNewer keeps its earlier
    // value.
    if (!UserData::Instance().CompleteBeginTutorial()) {
        scene = FadePanel::SceneOr(BeginnerTutorialScene, Settings::MapSelectScene);
        // A new player is sent into the opening tutorial, when there is one.
        GameState::isJoinNewer = scene == BeginnerTutorialScene;
    }
    SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
    FadePanel::Instance()->LoadLevel(scene);
}

void PlayGUIController::SurvivalBtn() {
    SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
    FadePanel::Instance()->LoadLevel(SurvivalScene);
}

void PlayGUIController::Pacricy() {
    // The address is looked up at each press.
    KVApp::openWebBrowser(KVAppInfo::getProperty("PAC_URL", ""), 0);
}

} // namespace qt
