#pragma once
// The interstitial cadence and the rating offer. The cadence, the remote settings and the rating
// prompt come with the ads work; until then a completion only writes a log line.

#include "core/Singleton.h"

namespace qt {

class InsAdEvaluate : public Singleton<InsAdEvaluate> {
public:
    /// A level was completed: an interstitial or the rating offer, whichever is due.
    void ShowInsAdOrReview();
};

} // namespace qt
