#pragma once
// The kit's hub: the user id, the customer-service window and push notifications.

#include <cstdint>

namespace qt {

class KVHub {
public:
    static std::int64_t getUserId();
    static void openCustomerSeviceWindow();
    /// Schedules the kit's push notifications (the application goes to the background).
    static void sendPushNotifications();
    /// Clears them (the application is back).
    static void clearPushNotifications();
};

} // namespace qt
