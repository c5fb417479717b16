#pragma once
// The lesson flags of the player record that the prompts of the first levels read and write: each
// lesson shows until it has been completed once.

namespace qt {

enum class Lesson { None, Phase1, Phase1_2, Phase2, Phase3, Phase4, Phase5, Toolkit };

struct LevelLesson {
    static bool Done(Lesson lesson);
    static void SetDone(Lesson lesson);
    /// Level start: a lesson not yet done is due in this level; `wasPlayed` is what the record's
    /// WasPlayedTutorial becomes (levels 1 and 2 clear it as their signal). Saves the record.
    static void Prepare(Lesson lesson, bool wasPlayed);
    /// Marks every lesson done, as for a player who has had them all: the level checker and the
    /// stored-solution replays play so, and no prompt stops their snake.
    static void CompleteAll();
};

} // namespace qt
