#include "server/Reply.h"

#include <httplib.h>

namespace qt::server {

void Reply::Success(httplib::Response& response, int code, const std::string& message, nlohmann::json result) {
    nlohmann::json body = {{"code", code}, {"message", message}, {"result", std::move(result)}};
    response.status = 200;
    response.set_content(body.dump(), "application/json");
}

void Reply::Failure(httplib::Response& response, int httpStatus, int code, const std::string& message) {
    nlohmann::json body = {{"code", code}, {"message", message}};
    response.status = httpStatus;
    // dump with replacement: a message quoting bad input must not itself fail on invalid UTF-8.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

} // namespace qt::server
