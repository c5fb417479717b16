#pragma once
// The replies of the game server: always one JSON object {"code", "message", "result"?}. Codes below 300
// are successes and carry "result"; 300 and above are failures and carry only the message.

#include <nlohmann/json.hpp>

#include <string>

namespace httplib {
struct Response;
}

namespace qt::server {

/// Writes replies into a response.
class Reply {
public:
    static constexpr int SuccessCode = 200;
    static constexpr int UpdateLevelErrorCode = 210;
    static constexpr int FailCode = 300;
    static constexpr int TokenExpiredCode = 330;

    /// HTTP 200 with a success code and its result.
    static void Success(httplib::Response& response, int code, const std::string& message, nlohmann::json result);
    /// A failure code with its message, under the given HTTP status.
    static void Failure(httplib::Response& response, int httpStatus, int code, const std::string& message);
};

} // namespace qt::server
