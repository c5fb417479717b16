#pragma once
// Which level is being played, and the recording of a finished level's result into the player
// record: the best score and stars per level, the highest level reached, whether a new level was
// opened. Every result is then sent to the game server.

#include "core/Singleton.h"
#include "engine/Math.h"

namespace qt {

struct Scene;
class LevelEntry;

/// The persistent level-results manager.
class MapManager : public Singleton<MapManager> {
public:
    /// The level being played (from 1), or -1 when none is under way.
    int currentLevelPlayed = -1;
    /// Stars stored for that level when it was started (0 without an entry).
    int currentLevelStar = 0;
    /// Scroll position of the map content to restore; (0, 0) means none.
    Vector2 lastLevelPos;
    /// The last recorded finish raised HightestLevel; the map screen clears it.
    bool isNewLevelUnlock = false;

    /// A level starts: it becomes currentLevelPlayed, and currentLevelStar takes the stars stored
    /// for it (0 without an entry, or with one whose stars do not parse).
    void StartLevel(int level);
    /// Records the result of currentLevelPlayed (star 1 to 3); a first finish reports the win.
    void FinishLevel(int score, int star);
    /// Records a result for `level`, which becomes currentLevelPlayed (the chapter unlock).
    void FinishLevel(int score, int star, int level);
    /// MapsData holds an entry for `level`.
    bool CheckLevel(int level) const;
    /// The stored entry of `level` (the first whose "level_id" reads as it), or nullptr.
    const LevelEntry* FindLevel(int level) const;
    /// Starts the upload of the whole level list; the reply is only logged.
    void UpdateToServer();

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;

private:
    /// True when the level had no entry yet.
    bool RecordResult(int score, int star);
    void OnSceneLoaded(const Scene& scene);

    bool _isCurrentLevelFinished = false;
    int sceneLoadedListener_ = 0;
};

} // namespace qt
