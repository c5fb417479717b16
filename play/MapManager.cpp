/*
 * Tracks the level under way and merges each finish into the level list held by UserData.
 * StartLevel sets currentLevelPlayed, which the two-argument FinishLevel relies on; the
 * three-argument form sets it itself. Both end in RecordResult, which adds, replaces or keeps the
 * level's entry and then starts the upload.
 */
#include "play/MapManager.h"

#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "online/ApiManager.h"
#include "platform/Analytics.h"

#include <algorithm>

namespace qt {

namespace {
/// The entry of `level`: the first whose "level_id" reads as it.
auto IsEntryOf(int level) {
    // An id that does not parse gives an empty optional, which equals no int, so such an entry
    // matches no level.
    return [level](const LevelEntry& entry) { return entry.GetInt(Settings::MapLevelKey) == level; };
}
} // namespace

void MapManager::StartLevel(int level) {
    currentLevelPlayed = level;
    const auto& maps = UserData::Instance().MapsData();
    auto match = std::find_if(maps.begin(), maps.end(), IsEntryOf(level));
    currentLevelStar = match != maps.end() ? match->GetInt(Settings::MapStarKey).value_or(0) : 0;
}

void MapManager::FinishLevel(int score, int star) {
    if (RecordResult(score, star)) Analytics::Instance()->LogLevel(currentLevelPlayed, LogLevelType::Win);
}

// Drops RecordResult's answer, so a first finish recorded this way logs no win.
void MapManager::FinishLevel(int score, int star, int level) {
    currentLevelPlayed = level;
    RecordResult(score, star);
}

bool MapManager::CheckLevel(int level) const {
    return FindLevel(level) != nullptr;
}

// The pointer leads into MapsData itself; do not hold it across RecordResult, which may overwrite
// or add entries.
const LevelEntry* MapManager::FindLevel(int level) const {
    const auto& maps = UserData::Instance().MapsData();
    auto match = std::find_if(maps.begin(), maps.end(), IsEntryOf(level));
    return match == maps.end() ? nullptr : &*match;
}

bool MapManager::RecordResult(int score, int star) {
    const int level = currentLevelPlayed;
    if (level < 1) {
        // An entry for no level would stay in the player's record for good.
        Debug::LogError("FinishLevel without a level under way (level " + std::to_string(level) + "); nothing recorded");
        return false;
    }
    _isCurrentLevelFinished = true;
    LevelEntry result(level, score, star);
    UserData& user = UserData::Instance();
    auto& maps = user.MapsData();

    auto match = std::find_if(maps.begin(), maps.end(), IsEntryOf(level));
    if (match != maps.end()) {
        // Best of: only a strictly higher score replaces the entry, its stars included.
        std::optional<int> stored = match->GetInt(Settings::MapScoreKey);
        // With 500 points and 3 stars stored, a finish at 500 changes nothing, while 510 with 1
        // star leaves 510 and 1 star.
        if (!stored) Debug::LogWarning("Level " + std::to_string(level) + " has an unreadable score; the new result replaces it");
        if (!stored || *stored < score) {
            *match = std::move(result);
            user.Save();
        }
        // Runs even when the old entry was kept, so a replay also sends the list.
        UpdateToServer();
        isNewLevelUnlock = false;
        return false;
    }

    maps.push_back(std::move(result));
    // With a highest level of 7, a first finish of 8 raises it and sets the flag; a first finish
    // of 5 adds an entry but leaves both as they were.
    if (user.HightestLevel() < level) {
        user.SetHightestLevel(level);
        isNewLevelUnlock = true;
    }
    user.Save();
    UpdateToServer();
    return true;
}

void MapManager::UpdateToServer() {
    StartCoroutine(ApiManager::Instance()->UpdateMapInfo([](std::unique_ptr<ApiResult> result) {
        if (!result || result->Code != Settings::SuccessCode) {
            Debug::Log("User not login");
            return;
        }
        Debug::Log(result->Message);
        Debug::Log(result->ResultMessage);
    }));
}

void MapManager::AwakeSingleton() {
    sceneLoadedListener_ = SceneManager::AddSceneLoaded([this](const Scene& scene) { OnSceneLoaded(scene); });
}

void MapManager::OnDestroy() {
    // The listener captures this, so it must not outlive the manager; 0 means none was registered.
    if (sceneLoadedListener_) SceneManager::RemoveSceneLoaded(sceneLoadedListener_);
}

void MapManager::OnSceneLoaded(const Scene& scene) {
    if (_isCurrentLevelFinished && scene.name == Settings::MapSelectScene && isNewLevelUnlock) Debug::Log("Pass a level");
}

} // namespace qt
