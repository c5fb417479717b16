/*
 * Deletes the held and saved token when the sign-out reply reports success.
 */
#include "online/ApiLogoutResut.h"

#include "online/ApiManager.h"

namespace qt {

ApiLogoutResut::ApiLogoutResut(const JsonReader& reply) {
    GetCodeAndMessage(reply);
    if (Succeeded()) ApiManager::Instance()->DeleteToken();
}

} // namespace qt
