#include "core/PersistentClockKeeper.h"

#include "engine/SceneManager.h"

namespace qt {

void PersistentClockKeeper::Awake() { DontDestroyOnLoad(gameObject()); }

} // namespace qt
