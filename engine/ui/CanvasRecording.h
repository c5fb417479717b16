#pragma once
// A root canvas's last recording and what it was made from. Nearly every frame a canvas draws
// what it drew the frame before; replaying that saves walking and recording its tree again.

#include "engine/Math.h"
#include "engine/WatchedTransforms.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasTarget.h"

#include <cstdint>
#include <utility>
#include <vector>

struct SDL_Renderer;

namespace qt {

class Transform;

/// The draws of one canvas, valid while nothing they were made from changed.
class CanvasRecording {
public:
    /// The target and screen a recording is made for.
    struct Frame {
        SDL_Renderer* renderer = nullptr;
        int width = 0, height = 0;
        Vector2 screen;
        float scale = 0;
        bool operator==(const Frame& o) const {
            return renderer == o.renderer && width == o.width && height == o.height && screen.x == o.screen.x &&
                   screen.y == o.screen.y && scale == o.scale;
        }
    };

    /// True when the list still shows the canvas on `frame`: no UI change since (UiStamp), and
    /// every drawn transform and texture as it was (a texture also on the same copy on the
    /// renderer, which a renderer made anew at an old one's address would not have).
    bool Current(const Frame& frame) const;
    /// Empties the list for a new recording.
    DrawList& Begin();
    /// Notes the transform of a graphic the recording draws, as it is now.
    void Track(Transform& transform);
    /// Notes the rest the recording depends on: the frame, the stamp now and the textures drawn from.
    void Finish(const Frame& frame, const std::vector<CanvasTarget::TextureUse>& textures);
    const DrawList& list() const { return list_; }
    /// Which recording the list is, unique in the process: the same number, the same list.
    unsigned long long generation() const { return generation_; }

private:
    DrawList list_;
    bool valid_ = false;
    unsigned long long generation_ = 0;
    Frame frame_;
    unsigned long long stamp_ = 0;
    /// The drawn transforms, and the version of everything and the textures' changes when the
    /// recording began.
    WatchedTransforms watched_;
    unsigned long long versionAtBegin_ = 0;
    std::uint64_t texturesAtBegin_ = 0;
    std::vector<std::pair<const Transform*, unsigned long long>> items_;
    std::vector<CanvasTarget::TextureUse> textures_;
};

} // namespace qt
