/*
 * Borrows an effect from the scene's pool and moves it into place; the return delay goes with the
 * request, so callers hand nothing back but must allow for nullptr.
 */
#include "level/PoolEffect.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "snake/ObjectPool.h"

namespace qt {

GameObject* PoolEffect::Place(const std::string& poolName, Vector2 position) {
    ObjectPool* pool = ObjectPool::instance();
    if (!pool) {
        Debug::LogWarning("No object pool in the scene for the effect '" + poolName + "'");
        return nullptr;
    }
    GameObject* effect = pool->GetObjectForType(poolName, false, ReturnDelay);
    if (effect) effect->transform()->SetPosition(position);
    return effect;
}

} // namespace qt
