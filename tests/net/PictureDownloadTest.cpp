// Pictures from an address: a sprite of the picture's size, or nothing and one log line.

#include "engine/GameObject.h"
#include "engine/net/PictureDownload.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qt {
namespace {

using test::PngBytes;

// Drives PictureDownload and Image::Decode through success, refusal and the loss of an owner. Web
// addresses go to a recording transport installed in the test world: a test starts a download,
// hands a reply to the recorded request, then runs a frame so that the result arrives. Local files
// are really read, so those tests poll with Await instead. The decoder test at the end needs
// neither world nor transport.
class PictureDownloadTest : public ::testing::Test {
protected:
    /// Ticks frames until the download ends (real network or file reads), at most five seconds.
    void Await(const PictureDownload& download) {
        // 500 rounds of 10 ms make up the five seconds. A read that ends within a frame skips the
        // pause, so fast reads cost no sleep.
        for (int i = 0; i < 500 && !download.isDone(); ++i) {
            w.Frames(1);
            if (!download.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A failed ASSERT returns from this helper, not from the calling test, so callers still
        // check their own result.
        ASSERT_TRUE(download.isDone());
    }

    test::TestWorld w;
};

TEST_F(PictureDownloadTest, ALocalPngOverFileBecomesASpriteOfItsSize) {
    const auto path = w.dataDir() / "avatar.png";
    // Unequal sides make a swap of width and height show up.
    Image image(7, 5);
    ASSERT_TRUE(image.SavePng(path.string()));

    std::shared_ptr<Sprite> received;
    int calls = 0;
    PictureDownload download = PictureDownload::Start("file://" + path.string(), [&](std::shared_ptr<Sprite> s) {
        ++calls;
        received = std::move(s);
    });
    Await(download);
    ASSERT_TRUE(received);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received->rect().width, 7);
    EXPECT_EQ(received->rect().height, 5);
    EXPECT_EQ(download.sprite(), received);
}

TEST_F(PictureDownloadTest, AMissingFileGivesNothing) {
    test::LogCapture log;
    PictureDownload download = PictureDownload::Start("file://" + (w.dataDir() / "none.png").string());
    Await(download);
    EXPECT_EQ(download.sprite(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PictureDownloadTest, EveryFailureGivesNothingAndOneLogLine) {
    auto* net = test::RecordingTransport::Install(w.world());
    // The length is given because the literal holds zero bytes; without it the string would end at
    // the first one.
    std::string jpegHeader("\xFF\xD8\xFF\xC0\x00\x11\x08\x10\x00\x20\x00\x03", 12); // 8192 x 4096
    struct Case {
        const char* what;
        HttpReply reply;
        const char* logged;
    };
    // The 404 carries a good PNG, so the status alone has to refuse it. The wide PNG is one pixel
    // over the limit and one pixel high, which tests the width and keeps the data small.
    const Case cases[] = {
        {"404", {404, PngBytes(w.dataDir(), 4, 4), {}}, "HTTP status 404"},
        {"no reply", {0, "", "Connection refused"}, "Connection refused"},
        {"not a picture", {200, "<html>hello</html>", {}}, "No picture from https://pics.test/a.png: "},
        {"empty body", {200, "", {}}, "no data"},
        {"too wide a PNG", {200, PngBytes(w.dataDir(), PictureDownload::kMaxSide + 1, 1), {}}, "is larger than"},
        {"too large a JPEG", {200, jpegHeader, {}}, "picture of 8192 x 4096 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        int calls = 0;
        // Starts as a real sprite, so finding null later proves that the callback delivered null.
        std::shared_ptr<Sprite> got = Sprite::Create(Texture::White());
        PictureDownload download = PictureDownload::Start("https://pics.test/a.png?key=secret", [&](std::shared_ptr<Sprite> s) {
            ++calls;
            got = std::move(s);
        });
        const HttpRequest& sent = net->requests().back();
        EXPECT_EQ(sent.maxReplyBytes, PictureDownload::kMaxBytes);
        EXPECT_TRUE(sent.followRedirects);
        // The transport keeps the requests of earlier cases, so the current one is the last.
        net->Reply(net->requests().size() - 1, c.reply);
        w.Frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, nullptr);
        EXPECT_TRUE(download.isDone());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_EQ(log.lines()[0].find("secret"), std::string::npos) << "the query stays out of the log";
    }
}

class Row : public Behaviour {};

TEST_F(PictureDownloadTest, ARoutineAwaitsThePictureAndADestroyedOwnerGetsNoCall) {
    auto* net = test::RecordingTransport::Install(w.world());
    Row* row = GameObject::Create("Row")->AddComponent<Row>();
    std::shared_ptr<Sprite> awaited;
    // The closure must outlive the coroutine, which reaches `awaited` through it after each
    // suspension; a temporary lambda would be gone by then.
    auto routine = [&]() -> Coroutine {
        PictureDownload picture = PictureDownload::Start("https://pics.test/b.png");
        co_await picture;
        awaited = picture.sprite();
    };
    row->StartCoroutine(routine());

    Row* gone = GameObject::Create("Gone")->AddComponent<Row>();
    bool goneCalled = false;
    PictureDownload::Start("https://pics.test/c.png", [&](std::shared_ptr<Sprite>) { goneCalled = true; }, gone);
    Object::Destroy(gone->gameObject());

    w.Frames(2);
    EXPECT_EQ(awaited, nullptr);
    // StartCoroutine runs the routine up to its co_await at once, so b.png is request 0 and c.png
    // is request 1.
    net->Reply(0, {200, PngBytes(w.dataDir(), 3, 2), {}});
    net->Reply(1, {200, PngBytes(w.dataDir(), 3, 2), {}});
    w.Frames(1);
    ASSERT_TRUE(awaited);
    EXPECT_EQ(awaited->rect().width, 3);
    EXPECT_FALSE(goneCalled);
}

TEST(ImageDecodeTest, BrokenAndHostileHeadersGiveAnEmptyImageAndAReason) {
    using namespace std::string_literals;
    const std::string png = "\x89PNG\r\n\x1a\n"s;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A JPEG segment length counts its own two bytes, so zero is impossible; a reader that stepped
    // by it would make no proper progress.
    const Case cases[] = {
        {"nothing", ""},
        {"a PNG signature alone", png},
        {"a PNG declaring 2^31 - 1 columns", png + "\0\0\0\x0dIHDR\x7f\xff\xff\xff\0\0\0\x01"s},
        {"a JPEG start alone", "\xff\xd8"s},
        {"a JPEG segment longer than the data", "\xff\xd8\xff\xe0\xff\xff\0\0"s},
        {"a JPEG frame header cut short", "\xff\xd8\xff\xc0\0\x11\x08"s},
        {"JPEG segments of length zero", "\xff\xd8\xff\xe0\0\0\xff\xe1\0\0\xff\xe2\0\0"s},
        {"text", "GIF89a? no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_TRUE(Image::Decode(c.bytes, PictureDownload::kMaxSide, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace qt
