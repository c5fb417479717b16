/*
 * Keeps one process-wide reference to the registered Common and hands it out, reporting a missing
 * one once until the next Awake.
 */
#include "core/Common.h"

#include "engine/Debug.h"

namespace qt {

namespace {
Ref<Common>& Shared() {
    static Ref<Common> shared;
    return shared;
}
bool& MissingLogged() {
    static bool logged = false;
    return logged;
}
} // namespace

Common* Common::ShareInstance() { return Shared().get(); }

Common* Common::ForPlay() {
    Common* common = Shared().get();
    if (!common && !MissingLogged()) {
        MissingLogged() = true;
        Debug::LogError("No Common (the level's run state) in this scene: the snake and the level objects stand still");
    }
    return common;
}

void Common::Awake() {
    if (!Shared()) Shared() = Ref<Common>(this);
    // Re-armed even when this instance was not the one registered above.
    MissingLogged() = false;
}

} // namespace qt
