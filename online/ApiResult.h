#pragma once
// The base of the game server's reply records: the reply's code and messages. The reply-reading
// records derived from it come with the server client.

#include <string>

namespace qt {

/// What every server reply carries.
class ApiResult {
public:
    virtual ~ApiResult() = default;

    /// The server's result code (Settings.SuccessCode on success).
    int Code = 0;
    /// "message" of the reply.
    std::string Message;
    /// "message" of the reply's "result" object.
    std::string ResultMessage;
};

} // namespace qt
