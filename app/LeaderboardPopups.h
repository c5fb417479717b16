#pragma once
// The look of the rankings: the row template "LeaderboardPanelScore", the two leaderboard popups
// the map opens ("PopupScoreLeaderboard", "PopupStarLeaderboard"), and the level rankings shown
// beside the play popup ("MapLeaderboards": everybody's and the friends').

namespace qt {

struct LeaderboardPopups {
    /// The level rankings' template, made anew below the play popup at each opening.
    static constexpr const char* MapLeaderboards = "MapLeaderboards";

    /// Adds the templates to the prefab registry.
    static void Register();
};

} // namespace qt
