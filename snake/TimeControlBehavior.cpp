/*
 * Looks up an object's Timeline on the first call to time() and keeps the reference, adding a
 * Timeline when the object has none.
 */
#include "snake/TimeControlBehavior.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace qt {

Timeline* TimeControlBehavior::time() {
    if (!time_) {
        Timeline* found = GetComponent<Timeline>();
        if (!found) {
            Debug::LogError("Object '" + name() + "' has no Timeline; running it at time scale 1");
            found = gameObject()->AddComponent<Timeline>();
        }
        time_ = Ref<Timeline>(found);
    }
    return time_.get();
}

} // namespace qt
