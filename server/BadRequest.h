#pragma once
// A request the server will not act on: a body or parameter that is malformed or out of range. Thrown
// while reading the request and answered at one place with the failure code; the message goes to the
// client, so it names the fault and nothing of the server's state.

#include <stdexcept>

namespace qt::server {

/// A request that fails validation.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qt::server
