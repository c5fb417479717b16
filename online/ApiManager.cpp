#include "online/ApiManager.h"

#include "engine/Debug.h"

namespace qt {

namespace {
Coroutine AnswerOffline(const char* operation, ApiManager::ResultCallback callback) {
    Debug::Log(std::string("ApiManager.") + operation + ": no server client, answered as offline");
    if (callback) callback(nullptr);
    co_return;
}
} // namespace

Coroutine ApiManager::UpdateStats(ResultCallback callback) { return AnswerOffline("UpdateStats", std::move(callback)); }

Coroutine ApiManager::UpdateMapInfo(ResultCallback callback) {
    return AnswerOffline("UpdateMapInfo", std::move(callback));
}

} // namespace qt
