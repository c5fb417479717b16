#pragma once
// Two plain lists of the first page of the overall score ranking: the friends' and everybody's.
// Rows are numbered by their place in the page.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qt {

class Transform;
class ApiLeaderboardScore;

class LeaderboardManager : public Behaviour {
public:
    /// Parents of the rows.
    Ref<Transform> listGlobal, listFriend;
    /// The row template.
    std::string scorePanelPref = "LeaderboardPanelScore";

    void Start() override;
    void LoadGlobalScoreLeaderboard();
    void LoadFriendScoreLeaderboard();

private:
    void AddRows(const std::vector<ApiLeaderboardScore>& rows, Transform* list);
};

} // namespace qt
