/*
 * Each frame, after the updates, passes the timeline's speed and whether the object has moved to
 * the animator, then shows the sheet's picture for the animator's current frame.
 */
#include "app/prefabs/MonsterLook.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace qt {

void MonsterLook::Start() { lastPosition_ = transform()->position(); }

void MonsterLook::LateUpdate() {
    if (!animator || !renderer) return;
    if (timeline) animator->speed = timeline->timeScale();
    if (!movingBool.empty()) {
        const Vector2 position = transform()->position();
        animator->SetBool(movingBool, position != lastPosition_);
        lastPosition_ = position;
    }
    const std::string& frame = animator->currentFrame();
    if (frame.empty() || frame == shownFrame_ || !sheet) return;
    // Remembered before the lookup, so a frame the sheet lacks is logged when it comes up and not
    // again on every LateUpdate while it lasts.
    shownFrame_ = frame;
    if (auto sprite = sheet->GetSprite(frame))
        renderer->SetSprite(std::move(sprite));
    else
        Debug::LogError("MonsterLook: the monsters' sheet has no frame '" + frame + "'");
}

} // namespace qt
