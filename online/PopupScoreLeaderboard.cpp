/*
 * The back key and the close button share CloseBtn, where TakeClick decides whether the press
 * counts; a refused press starts neither the animation nor the sound.
 */
#include "online/PopupScoreLeaderboard.h"

#include "engine/Debug.h"
#include "presentation/SoundManager.h"

namespace qt {

void PopupScoreLeaderboard::Update() {
    if (BackKeyPressed()) CloseBtn();
}

void PopupScoreLeaderboard::CloseBtn() {
    if (!TakeClick()) return;
    DestroyPopupAnim(gameObject());
    SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupScoreLeaderboard::OnButtonPress() {
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    Debug::Log("Play button press");
}

} // namespace qt
