// The kit's ads: each kind's event sequence, delivered on the kit's thread, with the game paused
// while a full-screen ad covers it; a video closed early pays nothing.

#include "tests/korvat/KitFixture.h"

namespace qt::test {
namespace {

// The values are the kit's own type codes: they prefix each recorded event, so "3:21" is event 21
// of a video, and type - 1 is the bit and the array index that KVDesktop_getAdViews uses.
enum Type { Banner = 1, Interstitial = 2, Video = 3, Splash = 4, Native = 5 };

using Events = std::vector<std::string>;

/// The reload that follows every close: requestStart, requestEnd, ready.
Events Reload(int type) {
    std::string t = std::to_string(type) + ":";
    return {t + "10", t + "11", t + "20"};
}
// Takes the first list by value, so the caller's copy is unchanged and calls can be nested to
// build a longer sequence.
Events Join(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every test here starts with the ads initialised and an empty event list. The log is not emptied,
// so it still holds lines from the start-up.
class AdsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        Start();
        KVAds_initialize(&OnAd);
        // Drops the events of starting and of the first loads, which would otherwise come ahead of
        // those a test compares exactly.
        Recorder().TakeEvents();
    }
    // A type that is not up fails the test but still gives a zeroed view, because a gtest ASSERT
    // cannot leave a function that returns a value.
    KVAdView View(int type) {
        KVAdView view{};
        EXPECT_TRUE(KVDesktop_getAdView(type, &view));
        return view;
    }
};

// Leaves out KVAds_initialize, which the AdsTest set-up would already have called.
class AdsBeforeInitialisingTest : public KitFixture {};

TEST_F(AdsBeforeInitialisingTest, AdCallsBeforeTheAdsAreInitialisedDoNothing) {
    KVLog_RegisterFunc(&OnLog);
    Start();
    for (int type : {Banner, Interstitial, Video, Splash}) {
        KVAds_showAd(type, 0, "");
        KVAds_hideAd(type);
        EXPECT_FALSE(KVAds_isReady(type));
    }
    EXPECT_FALSE(Recorder().Logged("internal error"));
}

TEST_F(AdsTest, InitialisingLoadsEveryKindAndNativeAdsFail) {
    // SetUp has already loaded the ads once, so this test initialises them again and records a
    // full second round. Clear also resets offThread, which then speaks for this round alone.
    Recorder().Clear();
    KVAds_initialize(&OnAd);
    Events expected;
    // Each kind gives its own event 1 followed by a load, so the banner adds 1:1, 1:10, 1:11,
    // 1:20. The native kind ends in 12 where the others have 11 and 20.
    for (int type : {Banner, Interstitial, Video, Splash}) expected = Join(Join(expected, {std::to_string(type) + ":1"}), Reload(type));
    expected = Join(expected, {"5:1", "5:10", "5:12"});
    EXPECT_EQ(Recorder().TakeEvents(), expected);
    EXPECT_TRUE(Recorder().offThread) << "ad events come on the kit's thread";
    for (int type : {Banner, Interstitial, Video, Splash}) EXPECT_TRUE(KVAds_isReady(type)) << type;
    EXPECT_FALSE(KVAds_isReady(Native));
}

// One row of the sequence table: what is shown, what happens while it is up, and the exact events
// expected on each side of the close.
struct Showing {
    const char* name;
    int type;
    float watch;    // seconds that pass while it shows
    bool click;     // the player taps the picture first
    Events whenShown;
    Events whenClosed; // after the close button (or the countdown, for the splash)
};

// The rows share one running kit, so each depends on the row before having closed its ad and
// loaded the next. The rows differ in the closing code: a video gives 3:52 after 15 seconds but
// 3:50 after 14.5, and a tapped interstitial gives 2:51 instead of 2:50. The banner has no pause
// or resume, since it does not cover the game.
TEST_F(AdsTest, EachKindDeliversItsSequence) {
    const Showing cases[] = {
        {"splash runs out", Splash, 3, false, {"pause", "4:21", "4:22"}, Join({"4:31", "4:50", "resume"}, Reload(Splash))},
        {"interstitial", Interstitial, 5, false, {"pause", "2:21", "2:22"}, Join({"2:31", "2:50", "resume"}, Reload(Interstitial))},
        {"interstitial tapped", Interstitial, 5, true, {"pause", "2:21", "2:22"}, Join({"2:31", "2:51", "resume"}, Reload(Interstitial))},
        {"video watched", Video, 15, false, {"pause", "3:21", "3:22"}, Join({"3:31", "3:52", "resume"}, Reload(Video))},
        {"video closed early", Video, 14.5f, false, {"pause", "3:21", "3:22"}, Join({"3:31", "3:50", "resume"}, Reload(Video))},
        {"banner", Banner, 30, false, {"1:21", "1:22"}, Join({"1:31"}, Reload(Banner))},
    };
    for (const Showing& c : cases) {
        SCOPED_TRACE(c.name);
        KVAds_showAd(c.type, 0, "");
        EXPECT_EQ(Recorder().TakeEvents(), c.whenShown);
        EXPECT_FALSE(KVAds_isReady(c.type)) << "a showing ad is not ready";
        if (c.click) {
            KVDesktop_clickAd(c.type);
            EXPECT_EQ(Recorder().TakeEvents(), Events{std::to_string(c.type) + ":30"});
        }
        KVDesktop_advance(c.watch);
        // The splash needs no call, because its 3 seconds have run out and it has closed itself. A
        // banner is taken down by the game, the other kinds by the player's close button.
        if (c.type == Banner) KVAds_hideAd(Banner);
        else if (c.type != Splash) KVDesktop_closeAd(c.type);
        EXPECT_EQ(Recorder().TakeEvents(), c.whenClosed);
        EXPECT_TRUE(KVAds_isReady(c.type)) << "the next one is loaded";
        // Ready and showing are separate states: the next ad is loaded here, yet there must be no
        // view of it until it is shown.
        KVAdView none{};
        EXPECT_FALSE(KVDesktop_getAdView(c.type, &none));
    }
    EXPECT_TRUE(Recorder().offThread);
}

TEST_F(AdsTest, TheViewShowsTheCountdownAndWhenTheCloseButtonIsOffered) {
    KVAds_showAd(Interstitial, 0, "");
    KVAdView view = View(Interstitial);
    EXPECT_EQ(view.type, Interstitial);
    EXPECT_FLOAT_EQ(view.secondsLeft, 5);
    EXPECT_FALSE(view.closable);
    EXPECT_TRUE(std::filesystem::exists(view.picture)) << view.picture;

    // This early close must be ignored. The ad is still up two seconds later with 5 - 2 = 3
    // seconds left.
    KVDesktop_closeAd(Interstitial);
    KVDesktop_advance(2);
    EXPECT_FLOAT_EQ(View(Interstitial).secondsLeft, 3) << "closing before the countdown ends does nothing";
    KVDesktop_advance(3);
    EXPECT_TRUE(View(Interstitial).closable);
    // Running out the countdown makes an interstitial closable but not completed, whereas the
    // video below is completed after its 15 seconds.
    EXPECT_FALSE(View(Interstitial).completed);

    KVAds_showAd(Video, 0, "");
    EXPECT_TRUE(Recorder().Logged("ad 3 not shown: ad 2 is up")) << "one full-screen ad at a time";
    KVDesktop_closeAd(Interstitial);

    // The refused request is not queued, so the video has to be asked for again once the
    // interstitial is gone.
    KVAds_showAd(Video, 0, "");
    EXPECT_TRUE(View(Video).closable) << "a video may be closed early";
    KVDesktop_advance(15);
    EXPECT_TRUE(View(Video).completed);
}

// KVDesktop_getAdViews fills one slot per type and returns a mask of the types that are up. A
// banner under a video gives 1 | 4 = 5, with slots 0 and 2 filled. The test holds each filled slot
// against the single-type call.
TEST_F(AdsTest, AllViewsAtOnceAgreeWithEachView) {
    struct Case {
        const char* name;
        std::vector<int> shown;
        int mask; // bit (type - 1) per type showing
    };
    const Case cases[] = {
        {"nothing up", {}, 0},
        {"an interstitial", {Interstitial}, 1 << 1},
        {"a banner under a video", {Banner, Video}, 1 << 0 | 1 << 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int type : c.shown) KVAds_showAd(type, type == Banner ? 1 : 0, "");
        // Moves the countdown off its starting value, so the secondsLeft comparison covers a
        // running ad.
        KVDesktop_advance(1);
        KVAdView views[4]{};
        EXPECT_EQ(KVDesktop_getAdViews(views, 4), c.mask);
        for (int type : {Banner, Interstitial, Video, Splash}) {
            KVAdView one{};
            // Both calls must agree on whether the type is up before their fields can be compared,
            // hence ASSERT rather than EXPECT.
            ASSERT_EQ(KVDesktop_getAdView(type, &one) != 0, (c.mask >> (type - 1) & 1) != 0) << type;
            if (!(c.mask >> (type - 1) & 1)) continue;
            const KVAdView& all = views[type - 1];
            EXPECT_EQ(all.type, one.type);
            EXPECT_EQ(all.position, one.position);
            EXPECT_FLOAT_EQ(all.secondsLeft, one.secondsLeft);
            EXPECT_EQ(all.closable, one.closable);
            EXPECT_STREQ(all.picture, one.picture);
        }
        // With room for one type only bit 0 can come back: mask 5 gives 1, and mask 2 gives 0. A
        // null array gives 0 even while ads are up.
        KVAdView first[1]{};
        EXPECT_EQ(KVDesktop_getAdViews(first, 1), c.mask & 1) << "only the types asked for";
        EXPECT_EQ(KVDesktop_getAdViews(nullptr, 4), 0);
        // Clears the screen for the next row, since a full-screen ad left up would block the next
        // one.
        for (int type : c.shown) KVAds_hideAd(type);
    }
}

// Unlike the close button, KVAds_hideAd works before the countdown has ended. The events are those
// of a normal close, so the game is resumed and the next ad is loaded.
TEST_F(AdsTest, TheGameTakingAFullScreenAdDownGivesTheScreenBack) {
    KVAds_showAd(Interstitial, 0, "");
    Recorder().TakeEvents();
    KVAds_hideAd(Interstitial);
    EXPECT_EQ(Recorder().TakeEvents(), Join({"2:31", "2:50", "resume"}, Reload(Interstitial)));
    KVAds_hideAd(Banner);
    EXPECT_TRUE(Recorder().TakeEvents().empty()) << "hiding a banner that is not up is harmless";
}

TEST_F(AdsTest, AKindSwitchedOffNeverComesUp) {
    // The kit from SetUp is ended first, so that the new settings file is in place before the next
    // Start.
    KVApp_destroy();
    WriteSettings(R"({"ads": {"interstitial": {"available": false}}})");
    KVLog_RegisterFunc(&OnLog);
    Start();
    KVAds_initialize(&OnAd);
    Events events = Recorder().TakeEvents();
    // The list also holds what Start delivered, so the failed load is searched for instead of
    // comparing the whole sequence.
    EXPECT_NE(std::find(events.begin(), events.end(), "2:12"), events.end()) << "requestEndWithError";
    EXPECT_FALSE(KVAds_isReady(Interstitial));
    KVAds_showAd(Interstitial, 0, "");
    EXPECT_TRUE(Recorder().Logged("ad 2 is not ready"));
}

} // namespace
} // namespace qt::test
