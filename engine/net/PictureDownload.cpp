/*
 * Fetches a picture and turns the reply into a sprite, with the outcome held in a State shared by
 * the completion and the copies of the handle. Start sends the request; the completion fills the
 * State and then calls the callback. A caller may drop its handle early, as the completion holds
 * the State too.
 */
#include "engine/net/PictureDownload.h"

#include "engine/Debug.h"
#include "engine/net/HttpSystem.h"

namespace qt {

struct PictureDownload::State {
    bool done = false;
    std::shared_ptr<Sprite> sprite;
};

namespace {
/// The sprite in a reply, or nullptr with the reason in `why`.
std::shared_ptr<Sprite> SpriteFrom(const std::string& url, HttpReply reply, std::string& why) {
    if (!reply.received()) {
        why = reply.error;
        return nullptr;
    }
    if (reply.status < 200 || reply.status >= 300) {
        why = "HTTP status " + std::to_string(reply.status);
        return nullptr;
    }
    // The byte limit alone would not bound the decoded size, since a small compressed file can
    // hold a huge picture; hence the side limit.
    Image image = Image::Decode(reply.body, PictureDownload::kMaxSide, &why);
    if (image.empty()) return nullptr;
    return Sprite::Create(std::make_shared<Texture>(url, std::move(image)));
}
} // namespace

PictureDownload PictureDownload::Start(const std::string& url, Callback done, Object* owner, HttpTransport* transport) {
    auto state = std::make_shared<State>();
    HttpRequest request;
    request.url = url;
    request.maxReplyBytes = kMaxBytes;
    request.timeoutSeconds = kTimeoutSeconds;
    request.followRedirects = true;

    // An empty ownerRef alone could mean no owner or a destroyed one; this flag tells them apart.
    const bool owned = owner != nullptr;
    Ref<Object> ownerRef(owner);
    auto complete = [state, url, done = std::move(done), owned, ownerRef](HttpReply reply) {
        std::string why;
        state->sprite = SpriteFrom(url, std::move(reply), why);
        state->done = true;
        // The query is left out of the log: an address may carry a key in it.
        if (!state->sprite) Debug::LogWarning("No picture from " + url.substr(0, url.find('?')) + ": " + why);
        if (done && (!owned || ownerRef)) done(state->sprite);
    };
    if (!transport) transport = HttpSystem::CurrentTransport();
    // Without a transport the completion runs here, so the callback is called before Start
    // returns.
    if (transport)
        transport->Send(std::move(request), std::move(complete));
    else
        complete(HttpReply{0, {}, "no network transport"});
    return PictureDownload(state);
}

bool PictureDownload::isDone() const { return state_->done; }

std::shared_ptr<Sprite> PictureDownload::sprite() const { return state_->sprite; }

} // namespace qt
