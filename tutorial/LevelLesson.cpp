/*
 * Ties each lesson to one flag of the player record through a pair of member function pointers, so
 * that reading, setting and preparing share a single table. Prepare runs at level start and
 * signals through WasPlayedTutorial and isCurrentMapTutorial that a lesson is due; the prompts
 * test those two when the snake enters their zone.
 */
#include "tutorial/LevelLesson.h"

#include "core/Common.h"
#include "core/UserData.h"

namespace qt {

namespace {
struct Flag {
    bool (UserData::*get)() const;
    void (UserData::*set)(bool);
};

// Lesson::None yields two null pointers, which callers must test before use.
Flag FlagOf(Lesson lesson) {
    switch (lesson) {
    case Lesson::Phase1: return {&UserData::CompleteTutorialPhase1, &UserData::SetCompleteTutorialPhase1};
    case Lesson::Phase1_2: return {&UserData::CompleteTutorialPhase1_2, &UserData::SetCompleteTutorialPhase1_2};
    case Lesson::Phase2: return {&UserData::CompleteTutorialPhase2, &UserData::SetCompleteTutorialPhase2};
    case Lesson::Phase3: return {&UserData::CompleteTutorialPhase3, &UserData::SetCompleteTutorialPhase3};
    case Lesson::Phase4: return {&UserData::CompleteTutorialPhase4, &UserData::SetCompleteTutorialPhase4};
    case Lesson::Phase5: return {&UserData::CompleteTutorialPhase5, &UserData::SetCompleteTutorialPhase5};
    case Lesson::Toolkit: return {&UserData::CompleteToolkitTutorial, &UserData::SetCompleteToolkitTutorial};
    case Lesson::None: break;
    }
    return {nullptr, nullptr};
}

// A new lesson needs an entry here as well as a case in FlagOf, or CompleteAll passes it over.
constexpr Lesson AllLessons[] = {Lesson::Phase1, Lesson::Phase1_2, Lesson::Phase2, Lesson::Phase3,
                                 Lesson::Phase4, Lesson::Phase5,   Lesson::Toolkit};
} // namespace

bool LevelLesson::Done(Lesson lesson) {
    const Flag flag = FlagOf(lesson);
    // A lesson without a flag counts as done.
    return !flag.get || (UserData::Instance().*flag.get)();
}

void LevelLesson::SetDone(Lesson lesson) {
    const Flag flag = FlagOf(lesson);
    if (flag.set) (UserData::Instance().*flag.set)(true);
}

void LevelLesson::Prepare(Lesson lesson, bool wasPlayed) {
    // Returning early leaves both signals as they were, so a prompt without a lesson cannot
    // disturb what another prompt in the same level has prepared.
    if (lesson == Lesson::None || Done(lesson)) return;
    UserData& user = UserData::Instance();
    user.SetWasPlayedTutorial(wasPlayed);
    if (Common* common = Common::ForPlay()) common->isCurrentMapTutorial = true;
    user.Save();
}

// Unlike Prepare, this does not call Save; a caller who wants the flags kept must do so.
void LevelLesson::CompleteAll() {
    for (Lesson lesson : AllLessons) SetDone(lesson);
    UserData& user = UserData::Instance();
    user.SetWasPlayedTutorial(true);
    user.SetWasShowDied(true);
}

} // namespace qt
