// The kit's desktop services: the browser (http and https only, no shell), push notifications
// as log lines and a file, and the texts it returns.

#include "tests/korvat/KitFixture.h"

#include <cstdlib>

namespace qt::test {
namespace {

// Starts the kit but not the ads, which these services do not need.
class ServicesTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        Start();
    }
};

/// Puts a stand-in xdg-open first on PATH that writes its arguments, one a line, to a file.
class FakeOpener {
public:
    explicit FakeOpener(const std::filesystem::path& folder) : bin_(folder / "bin"), out_(folder / "opened.txt") {
        std::filesystem::create_directories(bin_);
        std::ofstream script(bin_ / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out_.string() << "'; done\n";
        // The script must be complete on disk before anything runs it, so it is closed here and
        // not left to the destructor.
        script.close();
        std::filesystem::permissions(bin_ / "xdg-open", std::filesystem::perms::owner_all);
        path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The old PATH stays behind the new folder, so other programs are still found. The
        // destructor puts it back.
        setenv("PATH", (bin_.string() + ":" + path_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", path_.c_str(), 1); }
    /// Waits (at most five seconds) for the opener, which runs detached.
    std::string Opened() {
        // The loop makes at most 500 waits of 10 ms. The file appears when the script opens it,
        // perhaps before the text is in, hence the short extra wait. If nothing was opened, the
        // result is an empty string.
        for (int i = 0; i < 500 && !std::filesystem::exists(out_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return KitFixture::Read(out_);
    }
    // A detached opener gives no sign that it will not run, so the test allows it 100 ms to leave
    // a file.
    bool NothingOpened() {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !std::filesystem::exists(out_);
    }

private:
    std::filesystem::path bin_, out_;
    std::string path_;
};

TEST_F(ServicesTest, TheBrowserOpensOnlyWebAddressesAsOneArgument) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://",
                             "https://example.com/a b", "https://example.com/\nrm", "ftp://example.com", ""};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // Each address gets its own opener, whose destructor restores PATH before the next one is
        // made.
        FakeOpener opener(folder / "refused");
        KVApp_openWebBrowser(url, 0);
        EXPECT_TRUE(opener.NothingOpened());
        EXPECT_TRUE(Recorder().Logged("not opened (not an http or https address)"));
    }
    FakeOpener opener(folder);
    // The capital scheme must be accepted too. A shell would run the parts in $( ) and backquotes
    // and split at & and ;, so a single unchanged line in the file shows that none was involved.
    const std::string hostile = "HTTPS://example.com/?q=$(id)&x=`id`;echo";
    KVApp_openWebBrowser(hostile.c_str(), 0);
    EXPECT_EQ(opener.Opened(), hostile + "\n") << "one argument, taken literally";
    EXPECT_TRUE(Recorder().Logged("browser: opening " + hostile));
}

// The file stands for what is scheduled: sending creates it with a due entry, and clearing removes
// it rather than leaving an empty list.
TEST_F(ServicesTest, PushNotificationsAreScheduledToAFileAndCleared) {
    std::filesystem::path file = folder / "korvat" / "notifications.json";
    KVHub_PushNotification_sendAll();
    EXPECT_TRUE(Recorder().Logged("push notification scheduled for "));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(Read(file).find("\"due\""), std::string::npos);
    KVHub_PushNotification_clearAll();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(Recorder().Logged("push notifications cleared"));
}

// No settings are written in this test, so the rating and customer service calls find no address
// and only log that.
TEST_F(ServicesTest, RatingShareAndCustomerServiceWithoutAddressesAreLogLines) {
    KVApp_evaluateApp(0);
    KVApp_shareApp("", "");
    KVHub_openCustomerSeviceWindow();
    EXPECT_TRUE(Recorder().Logged("rating: no address set"));
    EXPECT_TRUE(Recorder().Logged("share: \"\" \"\""));
    EXPECT_TRUE(Recorder().Logged("customer service: no address set"));
}

TEST_F(ServicesTest, SelfTestCallsAndReturnedTexts) {
    // Static because the kit takes a plain function pointer, and a lambda that captured a local
    // could not be turned into one.
    static KVParameter seen{};
    TestFunc([](KVParameter* p) { seen = *p; });
    EXPECT_EQ(seen.a, 1);
    EXPECT_EQ(seen.b, 2);

    char initial[] = "000";
    char* text = initial;
    // wrapString points text at a new string. Only that one goes to Free, never the local array it
    // started from.
    wrapString("aaa", &text);
    EXPECT_STREQ(text, "korvat(aaa)");
    Free(text);
    RegisterStringCallback([](const char*) { return "kkkkk"; });
    // The earlier result has been freed, so text is set back to the array before it is passed in
    // again.
    text = initial;
    wrapString("aaa", &text);
    EXPECT_STREQ(text, "kkkkk") << "the caller's string maker makes the text once registered";
    Free(text);
    // Two calls must give the same text, which checks the version call without tying the test to a
    // version.
    EXPECT_STREQ(korvatVersion(), korvatVersion());
    EXPECT_EQ(KVPlatform(), 0);
}

} // namespace
} // namespace qt::test
