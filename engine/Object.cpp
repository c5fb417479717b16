/*
 * Issues ids and life tokens, and forwards destroy requests to the current world.
 */
#include "engine/Object.h"

#include "engine/World.h"

namespace qt {

namespace {
int nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) { token_->object = this; }

Object::~Object() { Expire(); }

void Object::Expire() {
    // The token can outlive this object while handles hold it, so they can still check it.
    if (token_) token_->object = nullptr;
    ++expiries_;
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (World* world = World::current()) world->RequestDestroy(object, delay);
}

} // namespace qt
