/*
 * Answers from the owning object through gameObject_, which is null until attachment, so a
 * component's constructor must not call these.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace qt {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

} // namespace qt
