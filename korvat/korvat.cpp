// The C entry points: each hands its work to the kit's thread (Kit::Call) and waits for it.

#include "korvat/korvat.h"

#include "korvat/Kit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using korvat::Kit;

namespace {

Kit& kit() { return Kit::Instance(); }

// Null becomes the empty string, as a std::string must not be built from a null pointer.
std::string Text(const char* text) { return text ? text : ""; }

/// A copy the caller releases with Free.
char* Copy(const std::string& text) {
    // One byte more than the text for the terminating null. When malloc fails the caller gets
    // null.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Runs `work` through Kit::Call and hands back its result, if it has one. Call turns an error into
// a log line, so after a failure the caller gets the value `result` started with: 0 for a number,
// "" for a string. The work may capture the caller's locals by reference because the call waits
// for it.
template <class F>
auto OnKit(F work) {
    using R = decltype(work());
    if constexpr (std::is_void_v<R>) {
        kit().Call(work);
    } else {
        R result{};
        kit().Call([&] { result = work(); });
        return result;
    }
}

} // namespace

extern "C" {

void KVApp_initialize(int serviceId, int serviceVersion, int channelId, const char* props) {
    std::string text = Text(props);
    OnKit([&] { kit().Initialize(serviceId, serviceVersion, channelId, text); });
}

void KVApp_onStageEnter(void) {
    OnKit([] { kit().Log(Kit::Debug, "stage entered"); });
}

int KVApp_getAppVersion(void) {
    return OnKit([] { return kit().settings().appVersion; });
}

void KVApp_RegisterPauseAndResumeFunc(KVVoidFunc pause, KVVoidFunc resume) {
    // Both are set in one piece of work, so no other work can run between them and see a new pause
    // function with an old resume function.
    OnKit([&] {
        kit().pauseFunc = pause;
        kit().resumeFunc = resume;
    });
}

void KVApp_destroy(void) { kit().Destroy(); }

void KVApp_exit(void) {
    // The kit's thread is stopped before std::exit starts destroying static objects.
    kit().Destroy();
    std::exit(0);
}

void KVApp_openWebBrowser(const char* url, int /*mode*/) {
    std::string address = Text(url);
    OnKit([&] { kit().OpenBrowser(address, "browser"); });
}

void KVApp_evaluateApp(int intro) {
    // `intro` changes the log line only; the page opened is the configured store address either
    // way.
    OnKit([&] {
        kit().Log(Kit::Info, std::string("rating page") + (intro ? " with an introduction" : ""));
        kit().OpenConfigured(kit().settings().storeUrl, "rating");
    });
}

void KVApp_shareApp(const char* title, const char* content) {
    std::string line = "share: \"" + Text(title) + "\" \"" + Text(content) + "\"";
    OnKit([&] { kit().Log(Kit::Info, line + " (the desktop has no share sheet)"); });
}

void KVAppInfo_synchronize(KVSettingsFunc settings) {
    OnKit([&] { kit().SynchronizeSettings(settings); });
}

int KVAppInfo_getState(void) {
    return OnKit([] { return kit().settings().state; });
}

char* KVHubServiceSetting_getSetting(const char* key, const char* defaultValue, int /*cacheTimes*/) {
    std::string name = Text(key), fallback = Text(defaultValue);
    // The text is copied while still on the kit's thread, so the pointer into the settings is not
    // used after the work ends. Only a missing setting gives the default; one that is there but
    // empty gives "".
    std::string value = OnKit([&] {
        const std::string* setting = kit().Setting(name);
        return setting ? *setting : fallback;
    });
    return Copy(value);
}

void KVHubInPromotion_setStyle(int style) {
    OnKit([&] { kit().promotionStyle = style; });
}

void KVHubInPromotion_synchronize(KVPromotionsFunc promotions) {
    OnKit([&] { kit().SynchronizePromotions(promotions); });
}

void KVHubInPromotion_click(const char* icon) {
    std::string name = Text(icon);
    OnKit([&] { kit().ClickPromotion(name); });
}

int64_t KVHub_getUserId(void) {
    return OnKit([] { return kit().settings().userId; });
}

void KVHub_openCustomerSeviceWindow(void) {
    OnKit([] { kit().OpenConfigured(kit().settings().customerServiceUrl, "customer service"); });
}

void KVHub_PushNotification_sendAll(void) {
    OnKit([] { kit().SendNotifications(); });
}

void KVHub_PushNotification_clearAll(void) {
    OnKit([] { kit().ClearNotifications(); });
}

void KVAds_initialize(KVAdsFunc callback) {
    OnKit([&] { kit().InitializeAds(callback); });
}

int KVAds_isReady(int type) {
    // Also 0 before KVAds_initialize and for a type outside 1 to 5, as the ads then find no slot.
    return OnKit([&] { return kit().ads().IsReady(type) ? 1 : 0; });
}

void KVAds_showAd(int type, int position, const char* /*parm*/) {
    // An ad that is not ready is not queued for later: the request becomes a log line and no event
    // follows.
    OnKit([&] { kit().ads().Show(type, position); });
}

void KVAds_hideAd(int type) {
    // Takes the ad down without asking whether its close button is offered, unlike
    // KVDesktop_closeAd.
    OnKit([&] { kit().ads().Hide(type); });
}

char* KVFile_getRoot(void) {
    return Copy(OnKit([] { return kit().root(); }));
}

int KVPlatform(void) { return 0; }

const char* korvatVersion(void) { return "korvat 1.0.0 desktop"; }

void KVLog_RegisterFunc(KVLogFunc log) {
    OnKit([&] { kit().logFunc = log; });
}

int KVLog_level(void) {
    return OnKit([] { return kit().settings().logLevel; });
}

// Counterpart of the malloc in Copy, for the strings handed out here. Null is allowed and does
// nothing.
void Free(void* pointer) { std::free(pointer); }

void wrapString(const char* src, char** ret) {
    // Without a place for the result nothing is done. Otherwise *ret is overwritten without being
    // released first, and the new string is the caller's to pass to Free.
    if (!ret) return;
    std::string source = Text(src);
    *ret = Copy(OnKit([&] { return kit().Wrap(source); }));
}

void TestFunc(KVTestFunc callback) {
    if (!callback) return;
    OnKit([&] {
        // Lives on the stack of this work, so the callback must not keep the pointer after it
        // returns.
        KVParameter parameter{1, 2};
        callback(&parameter);
    });
}

void RegisterStringCallback(KVCreateStringFunc create) {
    OnKit([&] { kit().createString = create; });
}

void KVDesktop_setDataFolder(const char* folder) {
    std::string path = Text(folder);
    OnKit([&] { kit().SetDataFolder(path); });
}

void KVDesktop_advance(float seconds) {
    // A banner counts as showing too, so the call goes on to the kit's thread while one is up,
    // even if nothing has time left.
    if (!kit().adsShowing()) return; // nothing counts down: no need to wait for the kit's thread
    OnKit([&] { kit().ads().Advance(seconds); });
}

int KVDesktop_getAdView(int type, KVAdView* view) {
    if (!view) return 0;
    // When the answer is 0 the view has not been written to.
    return OnKit([&] { return kit().ads().View(type, *view) ? 1 : 0; });
}

int KVDesktop_getAdViews(KVAdView* views, int count) {
    if (!views || !kit().adsShowing()) return 0;
    return OnKit([&] {
        int showing = 0;
        // views[type - 1] belongs to `type`, and entries of kinds not showing are left untouched,
        // so only those whose bit is set may be read. With a banner and a video up, a count of 5
        // gives 1 + 4 = 5 and a count of 2 gives 1. The cap of 31 keeps the highest shift at 30,
        // within a signed int.
        for (int type = 1; type <= std::min(count, 31); ++type)
            if (kit().ads().View(type, views[type - 1])) showing |= 1 << (type - 1);
        return showing;
    });
}

void KVDesktop_closeAd(int type) {
    // Acts as the player's press: a banner, or an interstitial still counting down, stays up and a
    // log line says so.
    OnKit([&] { kit().ads().Close(type); });
}

void KVDesktop_clickAd(int type) {
    OnKit([&] { kit().ads().Click(type); });
}

} // extern "C"
