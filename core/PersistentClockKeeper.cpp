/*
 * Keeps its object alive across scenes and resets the listed clocks at each scene unload.
 */
#include "core/PersistentClockKeeper.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/timescale/Timekeeper.h"

namespace qt {

void PersistentClockKeeper::Awake() {
    DontDestroyOnLoad(gameObject());
    sceneUnloadedListener_ = SceneManager::AddSceneUnloaded([this](const Scene&) {
        auto* keeper = GetComponent<Timekeeper>();
        if (!keeper) return;
        for (const std::string& key : clocks)
            if (GlobalClock* clock = keeper->Clock(key)) clock->SetLocalTimeScale(1);
    });
}

void PersistentClockKeeper::OnDestroy() {
    // The listener captures this, so it must not outlive the component; 0 means none was
    // registered.
    if (sceneUnloadedListener_) SceneManager::RemoveSceneUnloaded(sceneUnloadedListener_);
}

} // namespace qt
