/*
 * Start launches a coroutine that waits BootDelay, then loads build index 1.
 */
#include "core/GameMain.h"

#include "engine/SceneManager.h"

namespace qt {

void GameMain::Start() { StartCoroutine(LoadFirstScene()); }

Coroutine GameMain::LoadFirstScene() {
    co_await WaitForSeconds(BootDelay);
    SceneManager::LoadScene(1);
}

} // namespace qt
