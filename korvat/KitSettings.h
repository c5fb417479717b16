#pragma once
// The kit's settings: the file korvat/settings.json in the data folder, written with the defaults
// on the first run. A file that does not parse, or a field of the wrong kind, is reported and
// the default takes its place; the file itself is left as the player or tester wrote it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvat {

/// How one ad kind behaves.
struct AdKind {
    bool available = true; ///< false: every request ends with an error (no fill)
    float seconds = 0;     ///< the countdown while it shows
    bool autoClose = false; ///< closes itself when the countdown runs out
};

/// A house promotion: two local pictures and where a click leads.
struct Promotion {
    std::string icon;
    std::string banner;
    std::string url; ///< "" opens nothing
};

/// A push notification scheduled when the game goes to the background.
struct Notification {
    std::string title;
    std::string text;
    std::int64_t afterSeconds = 0;
};

struct KitSettings {
    int serviceId = 0;
    int serviceVersion = 1;
    int channelId = 30000;
    int appVersion = 1;
    int state = 2; ///< 1 debug (the debug box shows), 2 release
    std::int64_t userId = 0;
    int logLevel = 1;
    std::map<std::string, std::string> properties;
    std::map<std::string, std::string> settings; ///< remote settings, each as the text the kit answers
    std::vector<Promotion> promotions;
    AdKind splash{true, 3, true};
    AdKind banner{true, 0, false};
    AdKind interstitial{true, 5, false};
    AdKind video{true, 15, false};
    std::string storeUrl;
    std::string customerServiceUrl;
    std::vector<Notification> notifications;

    /// The first run's settings for this identity (a fresh random user id).
    static KitSettings Defaults(int serviceId, int serviceVersion, int channelId);

    /// Reads `text`; each problem found becomes one line in `problems` and the default stands.
    static KitSettings Parse(const std::string& text, const KitSettings& defaults, std::vector<std::string>& problems);
    /// The file's text.
    std::string ToJson() const;

    /// The ad kind of a KVAds type, or null for one the kit does not show (native).
    const AdKind* Ad(int type) const;
};

} // namespace korvat
