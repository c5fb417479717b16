#pragma once
// A picture fetched from an address (http, https or file://) and made into a sprite. It ends with
// a sprite, or with nothing and one log line: no reply, an HTTP status other than 2xx, a body that
// is not a picture, or one beyond the size limits. Started and delivered on the main thread.
// Either take the result by callback, or wait for it in a routine:
//
//   PictureDownload picture = PictureDownload::Start(url);
//   co_await picture;
//   if (auto sprite = picture.sprite()) avatar->sprite = sprite;

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/net/HttpTransport.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace qt {

/// One picture download; copies share it. Also a routine wait that lasts until it ends.
class PictureDownload : public YieldInstruction {
public:
    /// A reply body above this size is refused.
    static constexpr std::size_t kMaxBytes = 8u << 20;
    /// A picture wider or taller than this many pixels is refused.
    static constexpr int kMaxSide = 4096;
    static constexpr double kTimeoutSeconds = 20;

    /// Receives the sprite, or nullptr; on the main thread.
    using Callback = std::function<void(std::shared_ptr<Sprite>)>;

    /// Starts the download through `transport` (null: the current world's). `done` is called when
    /// it ends, unless `owner` was given and has been destroyed by then.
    static PictureDownload Start(const std::string& url, Callback done = {}, Object* owner = nullptr,
                                 HttpTransport* transport = nullptr);

    /// True once the download has ended, with or without a picture.
    bool isDone() const;
    /// The picture; nullptr while running or when it failed.
    std::shared_ptr<Sprite> sprite() const;

    bool KeepWaiting() override { return !isDone(); }

private:
    struct State;
    explicit PictureDownload(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

} // namespace qt
