#pragma once
// Everybody's overall star ranking, page after page.

#include "online/PagedLeaderboard.h"

namespace qt {

class GlobalStarsLeaderboardController : public PagedLeaderboard {
public:
    /// Sets up the list and asks for page 1.
    void Start() override;

protected:
    void RequestPage(int page) override;
};

} // namespace qt
