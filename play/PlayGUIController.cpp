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
    std::string scene = Settings::MapSelectScene;
    if (!UserData::Instance().CompleteBeginTutorial()) {
        scene = BeginnerTutorialScene;
        GameState::isJoinNewer = true;
    }
    SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
    FadePanel::Instance()->LoadLevel(FadePanel::SceneOr(scene, StandInScene));
}

void PlayGUIController::Pacricy() {
    KVApp::openWebBrowser(KVAppInfo::getProperty("PAC_URL", ""), 0);
}

} // namespace qt
