/*
 * Hands the change to the main menu scene over to the fade panel.
 */
#include "play/GUIEvent.h"

#include "presentation/FadePanel.h"

namespace qt {

void GUIEvent::Replay() { FadePanel::Instance()->LoadLevel(MainMenuScene); }

} // namespace qt
