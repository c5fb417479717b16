#pragma once
// The game server client. For now it knows no server: every operation answers its callback once,
// at once, with no record, as when the player is offline, and logs that it did.

#include "core/Singleton.h"
#include "engine/Coroutine.h"
#include "online/ApiResult.h"

#include <functional>
#include <memory>

namespace qt {

/// The persistent server client; its operations are routines the caller starts.
class ApiManager : public Singleton<ApiManager> {
public:
    /// Receives the reply record, or nullptr when there is none. Called exactly once.
    using ResultCallback = std::function<void(std::unique_ptr<ApiResult>)>;

    /// Sends the player's energy and coin counters.
    Coroutine UpdateStats(ResultCallback callback);
    /// Sends the whole level list and the lifetime counters.
    Coroutine UpdateMapInfo(ResultCallback callback);
};

} // namespace qt
