#pragma once
// Everybody's ranking of the level the play popup shows, page after page.

#include "online/PagedLeaderboard.h"

namespace qt {

class MapGlobalLeaderboard : public PagedLeaderboard {
public:
    int currentLevel = 0;

    /// Takes the play popup's level, sets up the list and asks for page 1.
    void Start() override;

protected:
    void RequestPage(int page) override;
};

} // namespace qt
