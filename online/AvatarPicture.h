#pragma once
// A player's picture from the address the game server gave. Only http and https addresses are
// fetched: the address comes from outside, and the picture download would also read local files.

#include "engine/net/PictureDownload.h"

#include <string>

namespace qt {

class AvatarPicture {
public:
    /// Appended to every picture address (the picture itself, not a redirecting page).
    static constexpr const char* RedirectQuery = "&redirect=false";

    /// True for an address the game may fetch.
    static bool IsAllowed(const std::string& address);
    /// Starts the download of `address` + RedirectQuery; `done` gets the sprite or nullptr (also
    /// at once, without a download, for an address that is empty or not allowed). Nothing is called
    /// once `owner` is destroyed.
    static void Load(const std::string& address, PictureDownload::Callback done, Object* owner);
};

} // namespace qt
