/*
 * Opens the kit's customer-service window on a click and settles at start whether the button is
 * visible.
 */
#include "platform/ServiceButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/AppDelegate.h"
#include "platform/KVAppInfo.h"
#include "platform/KVHub.h"

namespace qt {

void ServiceButton::OpenServer() { KVHub::openCustomerSeviceWindow(); }

void ServiceButton::Start() {
    if (serviceButton) serviceButton->onClick.AddListener([self = Ref<ServiceButton>(this)] {
        if (self) self->OpenServer();
    });
    // Only exactly 1 shows it; at home the setting is not read.
    if (!AppDelegate::isDomestic) gameObject()->SetActive(KVAppInfo::getSetting("kfkz", 0, 0) == 1);
}

} // namespace qt
