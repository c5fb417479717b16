#pragma once
// Opens web addresses with the desktop's opener (xdg-open). Only http and https addresses are
// opened; the address is handed over as one argument of a program started without a shell, so no
// text in it can change what runs.

#include <string>

namespace korvat {

class KitOpener {
public:
    /// True for an http:// or https:// address with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);
    /// Starts the opener on `url` and returns at once (the opener is not waited for); false with
    /// `error` set when the address is refused or the opener cannot be started.
    static bool Open(const std::string& url, std::string& error);
};

} // namespace korvat
