/* korvat: the game's native platform kit, desktop edition.
 *
 * A C library: lifecycle, remote settings and properties, ads, promotions, rating and share,
 * push notifications, a customer-service window and a user id. Its values come from the settings
 * file korvat/settings.json in the data folder (see korvat/README.md), written with defaults on
 * the first run.
 *
 * Contract, for every entry point:
 * - Text passed in is a NUL-terminated 8-bit string owned by the caller for the length of the call.
 * - Text the kit returns from KVFile_getRoot, KVHubServiceSetting_getSetting and wrapString is
 *   allocated by the kit; the caller copies it and hands the buffer back through Free. The text of
 *   korvatVersion is the kit's own and is never freed.
 * - Callbacks are plain function pointers the kit keeps until KVApp_destroy. The kit calls them on
 *   its own thread (never on the caller's), one at a time; text passed to a callback belongs to
 *   the kit and is valid only during the call. A callback may call back into the kit.
 * - Calls that change the kit's state return once the kit's thread has done the change, so every
 *   callback it causes has been made when the call returns.
 * - KVApp_destroy stops the thread and forgets every callback; a later call starts the kit afresh.
 */
#ifndef KORVAT_H
#define KORVAT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KORVAT_API __attribute__((visibility("default")))
#else
#define KORVAT_API
#endif

/* ---- callbacks ---------------------------------------------------------------------------- */

/* The kit puts its own screen over the game (pause) or gives it back (resume). */
typedef void (*KVVoidFunc)(void);
/* Identity and properties: "key=value" lines separated by line feeds. */
typedef void (*KVSettingsFunc)(int serviceId, int serviceVersion, int channelId, const char* props);
/* Promotions: "icon,banner" pairs separated by ";", each path a local picture file. */
typedef void (*KVPromotionsFunc)(const char* list);
/* One line of the kit's log, ready to write as it stands. */
typedef void (*KVLogFunc)(const char* message);
/* An ad event: a KVAds type (1 banner, 2 interstitial, 3 video, 4 splash, 5 native) and a KVAds
 * event (0 uninitialized, 1 initialized, 10 requestStart, 11 requestEnd, 12 requestEndWithError,
 * 20 ready, 21 display, 22 displayed, 30 clicked, 31 closed, 50 returned, 51 returnedWithTap,
 * 52 returnedWithViewCompleted). */
typedef void (*KVAdsFunc)(int type, int event);

/* The record the self-test callback receives. */
typedef struct KVParameter {
    int32_t a;
    int32_t b;
} KVParameter;
typedef void (*KVTestFunc)(KVParameter* parameter);
/* Makes a text in the caller's world from `text`; the answer stays valid until the next call. */
typedef const char* (*KVCreateStringFunc)(const char* text);

/* ---- application ---------------------------------------------------------------------------- */

/* Loads the settings (first run: writes them with the given identity) and readies the kit. */
KORVAT_API void KVApp_initialize(int serviceId, int serviceVersion, int channelId, const char* props);
KORVAT_API void KVApp_onStageEnter(void);
/* The application's version number. */
KORVAT_API int KVApp_getAppVersion(void);
KORVAT_API void KVApp_RegisterPauseAndResumeFunc(KVVoidFunc pause, KVVoidFunc resume);
/* Stops the kit's thread and forgets its callbacks. */
KORVAT_API void KVApp_destroy(void);
/* Ends the process. */
KORVAT_API void KVApp_exit(void);
/* Opens an http or https address with the desktop's opener; anything else is refused. `mode` is
 * passed through unused. */
KORVAT_API void KVApp_openWebBrowser(const char* url, int mode);
/* The store's rating page: the settings' "storeUrl" when it has one, else a log line. */
KORVAT_API void KVApp_evaluateApp(int intro);
KORVAT_API void KVApp_shareApp(const char* title, const char* content);

/* ---- identity, settings, promotions ------------------------------------------------------- */

/* Calls `settings` (on the kit's thread) with the identity and properties, now and whenever they change. */
KORVAT_API void KVAppInfo_synchronize(KVSettingsFunc settings);
/* 0 unset, 1 debug, 2 release. */
KORVAT_API int KVAppInfo_getState(void);
/* The remote setting as text, or a copy of `defaultValue` when there is none; freed with Free.
 * `cacheTimes` is passed through unused. */
KORVAT_API char* KVHubServiceSetting_getSetting(const char* key, const char* defaultValue, int cacheTimes);
/* 0 Common, 1 FullPortrait, 2 FullLandscape. */
KORVAT_API void KVHubInPromotion_setStyle(int style);
/* Calls `promotions` (on the kit's thread) with the promotion list, now and whenever it changes. */
KORVAT_API void KVHubInPromotion_synchronize(KVPromotionsFunc promotions);
/* Opens the promotion that has this icon (its "url", when it has one). */
KORVAT_API void KVHubInPromotion_click(const char* icon);

/* ---- hub ---------------------------------------------------------------------------------- */

KORVAT_API int64_t KVHub_getUserId(void);
/* The settings' "customerServiceUrl" when it has one, else a log line. */
KORVAT_API void KVHub_openCustomerSeviceWindow(void);
/* Schedules the settings' notifications: log lines and the file notifications.json. */
KORVAT_API void KVHub_PushNotification_sendAll(void);
/* Clears them: a log line, and notifications.json is removed. */
KORVAT_API void KVHub_PushNotification_clearAll(void);

/* ---- ads ---------------------------------------------------------------------------------- */

/* Keeps `callback` and loads every ad kind the settings offer: initialized, requestStart,
 * requestEnd and ready (or requestEndWithError for a kind that is off). */
KORVAT_API void KVAds_initialize(KVAdsFunc callback);
/* Non-zero when an ad of this type is loaded and not showing. */
KORVAT_API int KVAds_isReady(int type);
/* Shows a ready ad. A full-screen one (splash, interstitial, video) pauses the game, sends display
 * and displayed and counts down; a banner sends display and displayed and stays until hidden.
 * `position` 0 default, 1 top, 2 bottom; `parm` is passed through unused. */
KORVAT_API void KVAds_showAd(int type, int position, const char* parm);
/* Takes the ad of this type down as if its close button were pressed at once. */
KORVAT_API void KVAds_hideAd(int type);

/* ---- files, platform, log, memory --------------------------------------------------------- */

/* The kit's writable folder; freed with Free. */
KORVAT_API char* KVFile_getRoot(void);
/* A KVPlatform value: 0 unknown (the desktop), 1 iOS, 2 Android, 3 Win32, 8 Mac. */
KORVAT_API int KVPlatform(void);
/* The kit's version text; never freed. */
KORVAT_API const char* korvatVersion(void);
/* The kit writes its log lines through `log` from now on (before that, to standard error). */
KORVAT_API void KVLog_RegisterFunc(KVLogFunc log);
/* The lowest log level to write: 0 verbose, 1 debug, 2 info, 3 warn, 4 error, 5 fatal. */
KORVAT_API int KVLog_level(void);
/* Releases a text the kit returned. */
KORVAT_API void Free(void* pointer);

/* ---- self-test ---------------------------------------------------------------------------- */

/* *ret (the caller's text on entry) is replaced by a text made from `src`, freed with Free. */
KORVAT_API void wrapString(const char* src, char** ret);
/* Calls `callback` once with {a = 1, b = 2}. */
KORVAT_API void TestFunc(KVTestFunc callback);
KORVAT_API void RegisterStringCallback(KVCreateStringFunc create);

/* ---- desktop edition ------------------------------------------------------------------------
 * A phone kit knows its own sandbox, keeps its own time and draws its ads itself. On the desktop
 * the game's platform layer supplies the folder, drives the ad clock and draws the ad that is up
 * as a window in the game's window, from the view below. */

/* The data folder the kit keeps its files in (below it, "korvat/"). Call before anything else;
 * without it the kit uses QUARTERTURN_DATA_DIR, else the current folder. */
KORVAT_API void KVDesktop_setDataFolder(const char* folder);
/* Advances the kit's ad clock by `seconds` of real time: countdowns run, a splash closes itself. */
KORVAT_API void KVDesktop_advance(float seconds);

/* What the player sees of one ad. */
typedef struct KVAdView {
    int type;           /* the KVAds type */
    int position;       /* banner: 0 default (bottom), 1 top, 2 bottom */
    float secondsLeft;  /* countdown still to run; 0 when it has run out */
    int closable;       /* the close button is offered (a video may be closed early, forfeiting) */
    int completed;      /* a video watched to the end: closing it pays */
    char picture[1024]; /* the house promotion picture shown, a local file; "" when none */
} KVAdView;

/* Fills `view` and returns non-zero when an ad of `type` is showing. */
KORVAT_API int KVDesktop_getAdView(int type, KVAdView* view);
/* The same for the types 1 to `count` at once, in one call to the kit's thread and none while no
 * ad is up (a window asks every frame): fills views[type - 1] for each type showing and returns a
 * mask with bit (type - 1) set for those. */
KORVAT_API int KVDesktop_getAdViews(KVAdView* views, int count);
/* The player pressed the ad's close button; ignored while it is not offered. */
KORVAT_API void KVDesktop_closeAd(int type);
/* The player tapped the ad's picture: clicked, and it returns with a tap when closed. */
KORVAT_API void KVDesktop_clickAd(int type);

#ifdef __cplusplus
}
#endif

#endif /* KORVAT_H */
