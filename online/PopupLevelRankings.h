#pragma once
// Puts the level rankings into the play popup: a fresh copy of their template at each opening, so
// paging starts again at page 1 for the level now shown.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>

namespace qt {

class PopupLevelRankings : public Behaviour {
public:
    /// The rankings' template.
    std::string rankingsPref;

    void OnEnable() override;

private:
    Ref<GameObject> rankings_;
};

} // namespace qt
