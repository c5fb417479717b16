#include "core/Common.h"

namespace qt {

namespace {
Ref<Common>& Shared() {
    static Ref<Common> shared;
    return shared;
}
} // namespace

Common* Common::ShareInstance() { return Shared().get(); }

void Common::Awake() {
    if (!Shared()) Shared() = Ref<Common>(this);
}

} // namespace qt
