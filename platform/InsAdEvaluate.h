#pragma once
// The interstitial cadence and the rating offer: interstitials at every opportunity or at every
// second one ("cpkz"), and the rating offer once per run after "pjkz" minutes of play.

#include "core/Singleton.h"

namespace qt {

class InsAdEvaluate : public Singleton<InsAdEvaluate> {
public:
    /// Real time (seconds) of the first frame, that is of the run's start.
    double dt = 0;

    /// A level was completed: an interstitial or the rating offer, whichever is due.
    void ShowInsAdOrReview();
    /// The rating popup, when the rating is due.
    void OnlyShowEvaluate();
    /// An interstitial opportunity that never turns into the rating offer.
    void OnlyShowInterstitialAd();
    /// An interstitial now, outside the cadence.
    void OnlyInAdWithoutToggle();

    /// "pjkz" minutes have passed and the player has not rated this version.
    bool RatingDue() const;

    void Start() override;

private:
    /// One more opportunity: an interstitial when "cpkz" asks for every one or the count is even.
    void CountOpportunity();
};

} // namespace qt
