/*
 * Forwards each call straight to the matching kit function and keeps no state of its own here.
 */
#include "platform/KVHub.h"

#include "korvat/korvat.h"

namespace qt {

std::int64_t KVHub::getUserId() { return KVHub_getUserId(); }
void KVHub::openCustomerSeviceWindow() { KVHub_openCustomerSeviceWindow(); }
void KVHub::sendPushNotifications() { KVHub_PushNotification_sendAll(); }
void KVHub::clearPushNotifications() { KVHub_PushNotification_clearAll(); }

} // namespace qt
