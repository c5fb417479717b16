#pragma once
// The game's music and sound effects, each named by a SoundID. The players and clips come with the
// sound work; until then nothing has a player, so every call plays nothing and answers false.

#include "core/Singleton.h"

#include <vector>

namespace qt {

/// The game's sounds: 0 to 4 music, 5 to 36 effects.
enum class SoundID {
    MainMenu = 0,
    MainGame1 = 1,
    MainGame2 = 2,
    MainGame3 = 3,
    MainGame4 = 4,
    ButtonClose = 5,
    ButtonOpen = 6,
    ButtonChangeScene = 7,
    Wrong = 8,
    Coin = 9,
    StartMove = 10,
    SnakeTurn = 11,
    SnakeDamage = 12,
    SnakeDie = 13,
    GetStar = 14,
    GetFood = 15,
    GetShield = 16,
    BreakShield = 17,
    GetRevert = 18,
    Teleport = 19,
    Explose = 20,
    Crack = 21,
    GateOpen = 22,
    Confirm = 23,
    Success = 24,
    MonsterDie = 25,
    Slow = 26,
    Punch = 27,
    RunFast = 28,
    Raven = 29,
    Whale = 30,
    Bee = 31,
    Star1 = 32,
    Star2 = 33,
    Star3 = 34,
    WinGame = 35,
    LoseGame = 36,
    /// The number of identifiers; not a sound.
    Count = 37,
};

/// What a repeated effect does while its player is still playing.
enum class SoundType {
    Replace = 0, ///< restarts the clip
    New = 1,     ///< plays an overlapping copy
    Only = 2,    ///< keeps the running play
    Loop = 3,    ///< keeps it, now looping
};

class SoundManager : public Singleton<SoundManager> {
public:
    /// Plays an effect; false when effects are off or the id has no effect player.
    bool PlaySound(SoundID id, SoundType type, float delay = 0);
    /// Plays the music of one of the ids, chosen at random; false when it has no music clip.
    bool PlayRandomMusic(const std::vector<SoundID>& ids);
};

} // namespace qt
