/*
 * Shows a level's stored result and starts that level. SetLevelText has to come first, because it
 * stores the number and stars that PlayBtn later loads and hands to MapManager. PlayBtn then
 * either offers energy and stays open, or spends energy, starts the load and closes.
 */
#include "meta/PopupPlayLevelController.h"

#include "core/LevelEntry.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/ui/Text.h"
#include "meta/PopupManager.h"
#include "meta/StarUIs.h"
#include "play/MapManager.h"
#include "play/StatsManager.h"
#include "presentation/FadePanel.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

void PopupPlayLevelController::SetLevelText(int level) {
    if (_levelText) _levelText->text = "关卡 " + std::to_string(level);
    _currentLevel = level;
    const LevelEntry* entry = MapManager::Instance()->FindLevel(level);
    // A missing entry and an entry without the key both count as 0.
    currentStar = entry ? entry->GetInt(Settings::MapStarKey).value_or(0) : 0;
    const int score = entry ? entry->GetInt(Settings::MapScoreKey).value_or(0) : 0;
    if (scoreValue) scoreValue->text = std::to_string(score);
    StarUIs::Show(starUIs.get(), currentStar);
}

void PopupPlayLevelController::PlayBtn() {
    // The flag is only read here. TakeClick waits until the energy check has passed, so a press
    // made with 0 energy leaves Play usable afterwards.
    if (isBtnClicked) return;
    if (UserData::Instance().Energy() < EnergyCost) {
        PopupManager::Instance()->OpenPopupSuggestEnergy(false);
        return;
    }
    TakeClick();
    StatsManager::Instance()->DescreaseEnergy();
    // For level 7 the scene name ends in "7".
    FadePanel::Instance()->LoadLevel(Settings::LevelScene + std::to_string(_currentLevel));
    MapManager* maps = MapManager::Instance();
    // PopupSetting::Quit reads this number when it logs a quit.
    maps->currentLevelPlayed = _currentLevel;
    maps->currentLevelStar = currentStar;
    DeactivePopupAnim(gameObject());
    SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
}

void PopupPlayLevelController::CloseBtn() {
    if (CloseOnce()) SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupPlayLevelController::OnButtonPressed() {
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

void PopupPlayLevelController::Update() {
    if (BackKeyPressed()) CloseBtn();
}

} // namespace qt
