/*
 * Serves a game's service calls from local files: settings, promotions, notifications and ads.
 * Call runs work on thread_ and then publishes whether an ad is showing. Settings load on first
 * use through settings(), or in Initialize, which also seeds a missing settings file. Results go
 * back through stored callbacks, which Destroy clears along with the ads before the thread stops.
 */
#include "korvat/Kit.h"

#include "korvat/KitOpener.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef KORVAT_PICTURE_DIR
// Used when the build defines no folder; being relative, it is resolved from the working
// directory.
#define KORVAT_PICTURE_DIR "pictures"
#endif

namespace korvat {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kNotificationsFile = "notifications.json";

// Writes a sibling ".tmp" file and renames it over the target, so a failed write leaves the
// previous file as it was. The inner block closes the stream before the rename.
bool WriteFile(const fs::path& path, const std::string& text) {
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(temp, path, error);
    return !error;
}

std::string UtcText(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

Kit& Kit::Instance() {
    static Kit kit;
    return kit;
}

// An exception that comes out of Run skips the publish in the first job, so the second job both
// logs the error and publishes the ad state.
void Kit::Call(const std::function<void()>& work) {
    const auto publish = [this] { adsShowing_.store(ads_.Showing(), std::memory_order_release); };
    try {
        thread_.Run([&] {
            work();
            publish();
        });
    } catch (const std::exception& e) {
        thread_.Run([&] {
            Log(Error, std::string("internal error: ") + e.what());
            publish();
        });
    }
}

void Kit::Destroy() {
    Call([this] {
        // Logged first, while logFunc and the loaded log level still apply.
        if (loaded_) Log(Info, "destroyed");
        logFunc = nullptr;
        pauseFunc = resumeFunc = nullptr;
        createString = nullptr;
        promotionStyle = 0;
        settingsFunc_ = nullptr;
        promotionsFunc_ = nullptr;
        adsFunc_ = nullptr;
        ads_ = KitAds();
        loaded_ = false;
    });
    thread_.Stop();
}

// Clearing loaded_ makes the next settings() call read from the new folder.
void Kit::SetDataFolder(std::string folder) {
    dataFolder_ = std::move(folder);
    loaded_ = false;
}

std::string Kit::root() {
    if (dataFolder_.empty()) {
        // An empty variable counts as unset. The choice is stored in dataFolder_, so later changes
        // to the environment have no effect. With "save" the root is "save/korvat".
        const char* env = std::getenv("QUARTERTURN_DATA_DIR");
        dataFolder_ = env && *env ? env : ".";
    }
    return (fs::path(dataFolder_) / "korvat").string();
}

const KitSettings& Kit::settings() {
    if (!loaded_) Load();
    return settings_;
}

void Kit::Load() {
    // Set before anything is logged, so that Log filters by settings_.logLevel. The problems are
    // logged after Parse, under the level that the file itself asks for.
    loaded_ = true;
    // The three ids carry over from the current settings_ into the defaults, which is why
    // Initialize sets them before calling Load.
    const KitSettings defaults = KitSettings::Defaults(settings_.serviceId, settings_.serviceVersion, settings_.channelId);
    settings_ = defaults;
    fs::path file = fs::path(root()) / kSettingsFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) return; // the first run: Initialize writes the file
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    settings_ = KitSettings::Parse(text.str(), defaults, problems);
    for (const std::string& problem : problems) Log(Warn, problem);
}

void Kit::Initialize(int serviceId, int serviceVersion, int channelId, const std::string& props) {
    settings_.serviceId = serviceId;
    settings_.serviceVersion = serviceVersion;
    settings_.channelId = channelId;
    Load();
    fs::path file = fs::path(root()) / kSettingsFile;
    std::error_code error;
    if (!fs::exists(file, error)) {
        // The game's properties ("key=value" lines) seed the file; the file has the last word.
        std::istringstream lines(props);
        for (std::string line; std::getline(lines, line);) {
            auto equals = line.find('=');
            // Splits at the first "=": "a=b=c" gives "a" and "b=c", while "flag" gives "flag" with
            // an empty value. Empty lines are skipped.
            if (!line.empty()) settings_.properties.emplace(line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1));
        }
        fs::create_directories(root(), error);
        if (WriteFile(file, settings_.ToJson())) Log(Info, "wrote the default settings to " + file.string());
        else Log(Error, "cannot write " + file.string() + "; running on the defaults");
    }
    Log(Info, "initialized: service " + std::to_string(settings_.serviceId) + ", channel " +
                  std::to_string(settings_.channelId) + ", from " + file.string());
}

void Kit::Log(Level level, const std::string& text) {
    // Until settings are loaded the threshold is Debug.
    if (level < (loaded_ ? settings_.logLevel : Debug)) return;
    std::string line = "[korvat] " + text;
    if (logFunc) logFunc(line.c_str());
    else std::fprintf(stderr, "%s\n", line.c_str());
}

// Returns a pointer into settings_, or null for an unknown key; do not keep it across a reload,
// which replaces the settings.
const std::string* Kit::Setting(const std::string& key) {
    auto it = settings().settings.find(key);
    return it == settings_.settings.end() ? nullptr : &it->second;
}

// Joins the pairs as "a=1\nb=2" with no trailing line feed. The format has no escaping, so a pair
// that would split wrongly is left out with a warning.
std::string Kit::PropertiesText() {
    std::string text;
    for (const auto& [key, value] : settings().properties) {
        if (key.empty() || key.find_first_of("=\n") != std::string::npos || value.find('\n') != std::string::npos) {
            Log(Warn, "property \"" + key + "\" cannot be passed on (a line feed, or \"=\" in its name); skipped");
            continue;
        }
        if (!text.empty()) text += '\n';
        text += key + "=" + value;
    }
    return text;
}

// An absolute path passes unchanged. A relative one is taken from the data folder if it exists
// there, which lets a user's picture replace the built-in one; otherwise the built-in path is
// returned without checking that it exists.
std::string Kit::Picture(const std::string& name) {
    fs::path path(name);
    if (path.is_absolute()) return name;
    std::error_code error;
    fs::path own = fs::path(root()) / path;
    if (fs::exists(own, error)) return own.string();
    return (fs::path(KORVAT_PICTURE_DIR) / path).string();
}

// Builds "icon,banner;icon,banner" from resolved paths, so the separators are checked after
// Picture has added the folders.
std::string Kit::PromotionsText() {
    std::string text;
    for (const Promotion& p : settings().promotions) {
        std::string icon = Picture(p.icon), banner = Picture(p.banner);
        if ((icon + banner).find_first_of(",;") != std::string::npos) {
            Log(Warn, "promotion " + p.icon + " cannot be passed on (\",\" or \";\" in a path); skipped");
            continue;
        }
        if (!text.empty()) text += ';';
        text += icon + "," + banner;
    }
    return text;
}

void Kit::SynchronizeSettings(KVSettingsFunc callback) {
    settingsFunc_ = callback;
    if (!settingsFunc_) return;
    const KitSettings& s = settings();
    // The text lives only until this method returns, so the callback must copy what it wants to
    // keep. A null callback just clears the stored one.
    std::string props = PropertiesText();
    settingsFunc_(s.serviceId, s.serviceVersion, s.channelId, props.c_str());
}

void Kit::SynchronizePromotions(KVPromotionsFunc callback) {
    promotionsFunc_ = callback;
    if (!promotionsFunc_) return;
    std::string list = PromotionsText();
    promotionsFunc_(list.c_str());
}

void Kit::ClickPromotion(const std::string& icon) {
    for (const Promotion& p : settings().promotions) {
        // PromotionsText hands out resolved paths, so a click normally matches through Picture;
        // the name as configured is accepted too. The first match wins.
        if (Picture(p.icon) != icon && p.icon != icon) continue;
        OpenConfigured(p.url, "promotion");
        return;
    }
    Log(Warn, "promotion click: no promotion has the icon " + icon);
}

void Kit::OpenBrowser(const std::string& url, const char* what) {
    std::string error;
    if (KitOpener::Open(url, error)) Log(Info, std::string(what) + ": opening " + url);
    else Log(Warn, std::string(what) + ": not opened (" + error + "): " + url);
}

void Kit::OpenConfigured(const std::string& url, const char* what) {
    if (url.empty()) Log(Info, std::string(what) + ": no address set; nothing to open");
    else OpenBrowser(url, what);
}

void Kit::SendNotifications() {
    // One time is taken for the whole list, so delays of 60 and 3600 seconds end up exactly 3540
    // seconds apart. The file is replaced, not appended to.
    auto now = std::chrono::system_clock::now();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Notification& n : settings().notifications) {
        std::string due = UtcText(now + std::chrono::seconds(n.afterSeconds));
        Log(Info, "push notification scheduled for " + due + ": " + n.title + " - " + n.text);
        list.push_back({{"due", due}, {"title", n.title}, {"text", n.text}});
    }
    fs::path file = fs::path(root()) / kNotificationsFile;
    std::error_code error;
    fs::create_directories(root(), error);
    if (!WriteFile(file, list.dump(2) + "\n")) Log(Error, "cannot write " + file.string());
}

void Kit::ClearNotifications() {
    std::error_code error;
    // With an error code, remove does not throw, and a file that is already gone is no error.
    fs::remove(fs::path(root()) / kNotificationsFile, error);
    Log(Info, "push notifications cleared");
}

void Kit::InitializeAds(KVAdsFunc callback) {
    adsFunc_ = callback;
    std::vector<std::string> pictures;
    for (const Promotion& p : settings().promotions) pictures.push_back(Picture(p.banner));
    KitAds::Listener listener;
    // The listeners read the callback members when an event arrives, not now, so a callback
    // replaced or cleared later takes effect without initializing the ads again.
    listener.event = [this](int type, int event) {
        if (adsFunc_) adsFunc_(type, event);
    };
    listener.screen = [this](bool covered) {
        KVVoidFunc func = covered ? pauseFunc : resumeFunc;
        if (func) func();
    };
    listener.log = [this](const std::string& line) { Log(Debug, line); };
    ads_.Initialize(settings(), std::move(pictures), std::move(listener));
}

// Uses the host's createString when set, turning a null result into an empty string. Without it,
// "abc" becomes "korvat(abc)".
std::string Kit::Wrap(const std::string& src) {
    if (createString) {
        const char* made = createString(src.c_str());
        return made ? made : "";
    }
    return "korvat(" + src + ")";
}

} // namespace korvat
