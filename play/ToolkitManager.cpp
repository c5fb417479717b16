#include "play/ToolkitManager.h"

#include "core/Common.h"
#include "engine/timescale/Timekeeper.h"

namespace qt {

void ToolkitManager::ResetToolkitLife() {
    if (Timekeeper* keeper = Timekeeper::instance())
        if (GlobalClock* monster = keeper->Clock("Monster")) monster->SetLocalTimeScale(1);
    if (Common* common = Common::ShareInstance()) common->isImmortal = false;
}

} // namespace qt
