/*
 * Forwards an obstacle's hit to the current GameManager; `who` serves only the error line.
 */
#include "level/ObstacleHit.h"

#include "engine/Debug.h"
#include "play/GameManager.h"

namespace qt {

void ObstacleHit::ReduceLife(const std::string& who) {
    if (GameManager* manager = GameManager::Instance())
        manager->ReduceLife();
    else
        Debug::LogError(who + ": the snake hit it, but there is no GameManager");
}

} // namespace qt
