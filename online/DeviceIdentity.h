#pragma once
// The id this installation signs in with, beside the player's name. It is a credential (the
// server binds the name to it), so it is made from the OS's random source, kept in a file only
// its owner may read, and never logged.

#include <string>

namespace qt {

class DeviceIdentity {
public:
    static constexpr const char* FileName = "device.id";

    /// The installation's id: 32 hex digits, made and stored on first use. A stored id that is
    /// not such a text is replaced.
    static std::string Id();
};

} // namespace qt
