#include "play/GUIEvent.h"

#include "engine/SceneManager.h"

namespace qt {

void GUIEvent::Replay() { SceneManager::LoadScene(MainMenuScene); }

} // namespace qt
