#pragma once
// The kit's state behind the C entry points: settings, callbacks, ads, notifications. Every
// member is touched on the kit's thread alone; the entry points reach it through Call. The one
// exception is adsShowing(), published after every call so that a poll finds out cheaply.

#include "korvat/KitAds.h"
#include "korvat/KitSettings.h"
#include "korvat/KitThread.h"
#include "korvat/korvat.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace korvat {

class Kit {
public:
    enum Level { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };

    static Kit& Instance();

    /// Runs `work` on the kit's thread; an error it raises becomes a log line.
    void Call(const std::function<void()>& work);
    /// Stops the thread and forgets everything but the data folder.
    void Destroy();

    // --- on the kit's thread ----------------------------------------------------------------
    void SetDataFolder(std::string folder);
    void Initialize(int serviceId, int serviceVersion, int channelId, const std::string& props);
    const KitSettings& settings();
    std::string root();
    void Log(Level level, const std::string& text);

    /// The setting's text, or null when there is none.
    const std::string* Setting(const std::string& key);
    void SynchronizeSettings(KVSettingsFunc callback);
    void SynchronizePromotions(KVPromotionsFunc callback);
    void ClickPromotion(const std::string& icon);
    void OpenBrowser(const std::string& url, const char* what);
    void OpenConfigured(const std::string& url, const char* what);
    void SendNotifications();
    void ClearNotifications();
    void InitializeAds(KVAdsFunc callback);
    KitAds& ads() { return ads_; }
    /// On any thread: the kinds showing (bit type - 1) when the last call to the kit returned.
    unsigned adsShowing() const { return adsShowing_.load(std::memory_order_acquire); }
    std::string Wrap(const std::string& src);

    KVLogFunc logFunc = nullptr;
    KVVoidFunc pauseFunc = nullptr;
    KVVoidFunc resumeFunc = nullptr;
    KVCreateStringFunc createString = nullptr;
    int promotionStyle = 0;

private:
    void Load();
    std::string PropertiesText();
    std::string PromotionsText();
    /// A picture named in the settings: as it stands when absolute, else in the kit's folder,
    /// else among the pictures shipped with the kit.
    std::string Picture(const std::string& name);

    KitThread thread_;
    std::string dataFolder_;
    bool loaded_ = false;
    KitSettings settings_;
    KVSettingsFunc settingsFunc_ = nullptr;
    KVPromotionsFunc promotionsFunc_ = nullptr;
    KVAdsFunc adsFunc_ = nullptr;
    KitAds ads_;
    std::atomic<unsigned> adsShowing_{0};
};

} // namespace korvat
