#include "meta/PopupManager.h"

#include "engine/Debug.h"

namespace qt {

void PopupManager::ShowTapToPlay() {}

void PopupManager::HideTapToPlay() {}

void PopupManager::ShowTapToReturn() {}

void PopupManager::HideTapToReturn() {}

void PopupManager::OpenPopupFinishLevel() { Debug::Log("Level finished"); }

} // namespace qt
