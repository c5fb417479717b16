/*
 * Runs the one-time start-up of the bridge from whichever application object comes first. Static
 * flags shared by all instances guard the two steps, Awake for entering the application and Start
 * for entering the stage. The stage step ends by building a companion that outlives scene changes.
 */
#include "platform/KVApplication.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/Avatar.h"
#include "platform/KVApp.h"
#include "platform/KVGlobal.h"
#include "platform/KVLog.h"
#include "platform/KVLoom.h"

namespace qt {

bool KVApplication::_OnApplicationEntered = false;
bool KVApplication::_OnApplicationStageEntered = false;
Ref<GameObject> KVApplication::avatarObj;

void KVApplication::LogStep(const char* step) const {
    KVLog::debug(gameObject()->name + "." + step + " @" + SceneManager::GetActiveScene().name);
}

void KVApplication::Awake() {
    if (avatar_) return;
    LogStep("Awake");
    if (_OnApplicationEntered) return;
    _OnApplicationEntered = true;
    KVGlobal::Test();
    OnApplicationEnter();
}

void KVApplication::Start() {
    if (avatar_) return;
    LogStep("Start");
    // In "LogoScene" the flag stays clear, so an object in a later scene can still enter the
    // stage.
    if (_OnApplicationStageEntered || SceneManager::GetActiveScene().name == "LogoScene") return;
    _OnApplicationStageEntered = true;
    KVApp::onStageEnter();
    OnApplicationStageEnter();
    MakeCompanion();
}

void KVApplication::MakeCompanion() {
    GameObject* companion = GameObject::Create("KVApplicationAvatar");
    DontDestroyOnLoad(companion);
    auto* avatar = companion->AddComponent<Avatar>();
    GameObject* copyObject = GameObject::Create(gameObject()->name + "(Clone)");
    DontDestroyOnLoad(copyObject);
    // The copy has to be marked as the avatar's, because that mark is what makes its own Awake and
    // Start return early.
    avatar->app = CopyOnto(*copyObject);
    companion->AddComponent<KVLoom>();
    avatarObj = companion;
}

void KVApplication::OnDestroy() {
    if (!avatar_) LogStep("OnDestroy");
}

void KVApplication::setFPS(int fps) { Application::targetFrameRate = fps; }

} // namespace qt
