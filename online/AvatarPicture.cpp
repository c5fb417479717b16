/*
 * Lets only http and https addresses through to the picture download and answers the others with
 * nullptr at once.
 */
#include "online/AvatarPicture.h"

#include "engine/Debug.h"

#include <algorithm>
#include <cctype>

namespace qt {

namespace {
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
} // namespace

bool AvatarPicture::IsAllowed(const std::string& address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

void AvatarPicture::Load(const std::string& address, PictureDownload::Callback done, Object* owner) {
    if (!IsAllowed(address)) {
        if (!address.empty()) Debug::LogWarning("A picture address that is not http(s) is not fetched");
        if (done) done(nullptr);
        return;
    }
    PictureDownload::Start(address + RedirectQuery, std::move(done), owner);
}

} // namespace qt
