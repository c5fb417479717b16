/*
 * Sets a flag in the run state when the head enters; leaving the tussock does not clear it here.
 */
#include "level/TussockController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace qt {

void TussockController::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->name != Settings::SnakeHead) return;
    if (Common* common = Common::ForPlay()) common->isInTussock = true;
}

} // namespace qt
