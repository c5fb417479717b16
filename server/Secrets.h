#pragma once
// Access tokens and the hashes the server keeps instead of secrets. Tokens come from the operating
// system's random source; the database holds only their SHA-256, and the same for device ids.

#include <string>
#include <string_view>

namespace qt::server {

/// Makes and compares secrets.
class Secrets {
public:
    /// 32 random bytes from the OS as 64 lower-case hex digits. Throws when the OS has no randomness.
    static std::string RandomToken();
    /// True for the form RandomToken makes; anything else is refused before a database look-up.
    static bool IsTokenShaped(std::string_view text);
    /// SHA-256 of the text as 64 lower-case hex digits.
    static std::string Hash(std::string_view text);
    /// Compares in time that does not depend on where the texts differ.
    static bool Equal(std::string_view a, std::string_view b);
};

} // namespace qt::server
