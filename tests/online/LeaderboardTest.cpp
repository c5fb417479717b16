// The rankings as the player uses them: the leaderboard popups and the level rankings of the play
// popup, fed page by page from a scripted server, with pictures fetched as rows come into view.

#include "core/Helper.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "online/ApiManager.h"
#include "online/GlobalScoreLeaderboardController.h"
#include "online/GlobalStarsLeaderboardController.h"
#include "online/LeaderboardManager.h"
#include "online/LeaderboardPanelScore.h"
#include "online/MapFriendLeaderboard.h"
#include "online/MapGlobalLeaderboard.h"
#include "meta/PopupPlayLevelController.h"
#include "online/PopupScoreLeaderboard.h"
#include "tests/meta/PopupScene.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>


namespace qt {
namespace {

using nlohmann::json;

/// A page of `count` rows from `first` (1-based), scores falling.
std::string Page(int first, int count, const char* scoreKey = "_score", const std::string& avatar = "") {
    // Starts as an explicit array, so a count of 0 gives an empty "data" list rather than a JSON
    // null. Page(24, 0) relies on this to play the page after the last one.
    json rows = json::array();
    for (int i = first; i < first + count; ++i)
        rows.push_back({{"name", "P" + std::to_string(i)}, {"avatar", avatar}, {"avatar_100", avatar}, {scoreKey, 100000 - i},
                        {"rank_id", i}});
    // Each page also carries the access token "tok", which the test of late replies reads back
    // from UserData to prove that a reply was still processed.
    return json({{"code", 200}, {"message", "OK"}, {"result", {{"data", rows}, {"access_token", "tok"}}}}).dump();
}

// Holds a popup scene and a transport that records requests instead of sending them. A request
// stays unanswered until a test replies to it by its position in the sending order, so a test can
// look at the state while a page is still on its way.
class LeaderboardTest : public ::testing::Test {
protected:
    // The override is set through a static call, not on the scene, so it would outlast this
    // fixture if TearDown did not take it back with nullptr.
    void SetUp() override { Helper::SetReachability([] { return true; }); }
    void TearDown() override { Helper::SetReachability(nullptr); }

    void Answer(std::size_t index, std::string body, long status = 200) {
        // The index counts requests from 0 in the order they were sent, pictures and sign-ins
        // included. The frame after the reply lets the game act on it, and the checks that follow
        // an Answer rely on that.
        net->Reply(index, {status, std::move(body), {}});
        s.w.Frames(1);
    }
    /// Pulls the list 80 units past its lower end, as a finger would, and runs a frame.
    static void PullPastTheEnd(test::PopupScene& scene, PagedLeaderboard* list) {
        RectTransform* content = list->scrollRect->content.get();
        // The part of the content that does not fit the view, which is also the position of the
        // lower end. With content 1000 high in a view of 400, hidden is 600 and the content is
        // moved to 680.
        const float hidden = content->rect().height - list->scrollRect->viewRect()->rect().height;
        content->SetAnchoredPosition({content->anchoredPosition().x, hidden + 80});
        // Below 0 means past the lower end. A failure here leaves this helper but not the calling
        // test, which goes on with its own checks.
        ASSERT_LT(list->scrollRect->verticalNormalizedPosition(), 0);
        scene.w.Frames(1);
    }
    /// The texts of the rows in view, top down.
    static std::vector<std::string> Shown(PagedLeaderboard* list) {
        std::vector<std::string> out;
        // Only rows in view have a cell, so a list of 20 entries can give fewer strings. The cast
        // requires that the list builds its rows from LeaderboardPanelScore, which the score, star
        // and level lists in these tests do.
        for (ScrollerCellView* cell : list->scroller->activeCellViews()) {
            auto* row = static_cast<LeaderboardPanelScore*>(cell);
            out.push_back(row->rank->text.value() + " " + row->username->text.value() + " " + row->score->text.value());
        }
        return out;
    }
    // C has to match the flag: nothing ties the controller type to the popup that is opened. The
    // result is the last match under the popup manager, or nullptr when there is none, so callers
    // assert on it before use.
    template <class C>
    C* Open(bool stars = false) {
        stars ? s.popups->OpenPopupStarLeaderboard() : s.popups->OpenPopupScoreLeaderboard();
        s.w.Frames(1);
        auto found = s.popups->gameObject()->GetComponentsInChildren<C>();
        return found.empty() ? nullptr : found.back();
    }

    // Must stay declared before net: members are initialised in declaration order, and the
    // transport is installed into this scene's world.
    test::PopupScene s;
    test::RecordingTransport* net = test::RecordingTransport::Install(s.w.world());
};

// Follows the paging through its two flags: isLoadNewData holds back a second request while a
// dragged-for page is pending, and isOutOfData ends the paging for good once a page comes back
// empty.
TEST_F(LeaderboardTest, OpeningAsksForPageOneAndDraggingPastTheEndForTheNext) {
    auto* list = Open<GlobalScoreLeaderboardController>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(net->requests().size(), 1u);
    EXPECT_EQ(net->requests()[0].url, "http://127.0.0.1:8080/leaderboard/global/scores?page=1");
    // Page 1 is still unanswered here, yet the flag is false: it marks a page asked for by
    // dragging, not the one asked for on opening.
    EXPECT_FALSE(list->isLoadNewData);

    Answer(0, Page(1, 20));
    ASSERT_EQ(list->data().size(), 20u);
    EXPECT_EQ(Shown(list).front(), "1 P1 99999");
    PullPastTheEnd(s, list);
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(net->requests()[1].url, "http://127.0.0.1:8080/leaderboard/global/scores?page=2");
    EXPECT_TRUE(list->isLoadNewData);
    PullPastTheEnd(s, list);
    EXPECT_EQ(net->requests().size(), 2u) << "nothing more while a dragged-for page is on its way";

    Answer(1, Page(21, 3));
    EXPECT_FALSE(list->isLoadNewData);
    ASSERT_EQ(list->data().size(), 23u);
    // The new rows are appended to the 20 already there, so index 22 is the third row of page 2,
    // with rank 23.
    EXPECT_EQ(list->data()[22].rank, "23");
    EXPECT_EQ(list->data()[22].name, "P23");

    // Page 2 held just 3 rows, but a short page does not end the paging. It takes one more request
    // and an empty answer to do that.
    PullPastTheEnd(s, list);
    ASSERT_EQ(net->requests().size(), 3u);
    Answer(2, Page(24, 0));
    EXPECT_TRUE(list->isOutOfData);
    PullPastTheEnd(s, list);
    EXPECT_EQ(net->requests().size(), 3u) << "an empty page ends the paging";
}

// A failed page leaves isLoadNewData set, and the same guard that prevents double requests then
// blocks further pulls. The 20 rows already loaded stay.
TEST_F(LeaderboardTest, AFailedDraggedForPageStopsThePagingForThisOpening) {
    auto* list = Open<GlobalStarsLeaderboardController>(true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(net->requests()[0].url, "http://127.0.0.1:8080/leaderboard/global/stars?page=1");
    // The star list reads its number from "_star" instead of "_score". The values are the same
    // falling ones, so the first row again reads 99999.
    Answer(0, Page(1, 20, "_star"));
    EXPECT_EQ(Shown(list).front(), "1 P1 99999");
    PullPastTheEnd(s, list);
    Answer(1, "not json at all", 500);
    EXPECT_TRUE(list->isLoadNewData);
    PullPastTheEnd(s, list);
    EXPECT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(list->data().size(), 20u);
}

TEST_F(LeaderboardTest, PicturesArriveIntoTheirRowsAndStayWithThem) {
    auto* list = Open<GlobalScoreLeaderboardController>();
    ASSERT_NE(list, nullptr);
    Answer(0, Page(1, 20, "_score", "http://pictures.example/face?id=1"));
    // One download per row in view, of the address with "&redirect=false".
    const std::size_t inView = list->scroller->activeCellViews().size();
    ASSERT_GT(inView, 0u);
    // Request 0 was the page itself, so the picture downloads start at index 1. All rows share one
    // address here, and still each row in view makes its own request.
    ASSERT_EQ(net->requests().size(), 1 + inView);
    EXPECT_EQ(net->requests()[1].url, "http://pictures.example/face?id=1&redirect=false");
    auto* first = static_cast<LeaderboardPanelScore*>(list->scroller->GetCellViewAtDataIndex(0));
    EXPECT_EQ(first->avatar->sprite, first->defaultImage);

    // Answers the download of the first row. The picture is kept in the data entry as well as
    // shown in the row, and the entry is what lets it survive scrolling.
    Answer(1, test::PngBytes(s.w.dataDir(), 8, 8));
    ASSERT_TRUE(list->data()[0].image);
    EXPECT_EQ(first->avatar->sprite, list->data()[0].image);

    list->scroller->JumpToDataIndex(19);
    s.w.Frames(1);
    list->scroller->JumpToDataIndex(0);
    s.w.Frames(1);
    // Looked up afresh because a scroller may use its cells for other entries once they leave the
    // view, so the earlier pointer need not stand for entry 0 any more.
    auto* again = static_cast<LeaderboardPanelScore*>(list->scroller->GetCellViewAtDataIndex(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->avatar->sprite, list->data()[0].image) << "shown again after scrolling away and back";
}

// The address scheme decides: the three rows are accepted as usual, but no request follows the
// page, and the row keeps its default picture.
TEST_F(LeaderboardTest, OnlyHttpPictureAddressesAreFetched) {
    auto* list = Open<GlobalScoreLeaderboardController>();
    ASSERT_NE(list, nullptr);
    Answer(0, Page(1, 3, "_score", "file:///etc/passwd"));
    EXPECT_EQ(list->data().size(), 3u);
    EXPECT_EQ(net->requests().size(), 1u);
    auto* first = static_cast<LeaderboardPanelScore*>(list->scroller->GetCellViewAtDataIndex(0));
    EXPECT_EQ(first->avatar->sprite, first->defaultImage);
}

TEST_F(LeaderboardTest, AReplyAfterThePopupIsGoneIsDroppedSafely) {
    // Both flags are needed for the friends' tab to ask for its rankings at once. Without the
    // first it offers its sign-in button, and without the second a sign-in request would go out
    // first.
    UserData::Instance().SetIsFBLogin(true);
    ApiManager::Instance()->isServerLogin = true;
    auto* list = Open<GlobalScoreLeaderboardController>();
    ASSERT_NE(list, nullptr);
    s.popups->OpenPopupPlayLevel(4);
    s.w.Frames(2);
    // The argument true includes inactive objects in the search, since the tab is not switched on
    // until just below.
    auto friendsTab = s.popups->gameObject()->GetComponentsInChildren<MapFriendLeaderboard>(true);
    ASSERT_FALSE(friendsTab.empty());
    friendsTab.back()->gameObject()->SetActive(true);
    s.w.Frames(1);
    const std::size_t sent = net->requests().size();
    // The score popup, the level rankings and the friends' rankings have each asked for a page,
    // and none has been answered.
    ASSERT_GE(sent, 3u);

    // Both popups are destroyed before any reply is given, one directly and one after its closing
    // has run, so the replies below find their lists gone.
    s.w.world().DestroyImmediate(list->GetComponentInParent<PopupScoreLeaderboard>()->gameObject());
    s.popups->popupPlayLevel->GetComponent<PopupPlayLevelController>()->CloseBtn();
    s.w.Seconds(1);
    s.w.world().DestroyImmediate(s.popups->popupPlayLevel.get());
    for (std::size_t i = 0; i < sent; ++i) net->Reply(i, {200, Page(1, 20), {}});
    s.w.Frames(2);
    EXPECT_EQ(UserData::Instance().AccessToken(), "tok") << "the friends' reply still renewed the token";
}

// Walks through one opening of the play popup. The request positions tell the story: 0 is
// everybody's ranking, 1 the sign-in, 2 the friends' ranking.
TEST_F(LeaderboardTest, TheLevelRankingsOfThePlayPopup) {
    s.popups->OpenPopupPlayLevel(12);
    s.w.Frames(2);
    ASSERT_EQ(net->requests().size(), 1u);
    EXPECT_EQ(net->requests()[0].url, "http://127.0.0.1:8080/leaderboard/global/scores/12?page=1");
    auto everybody = s.popups->gameObject()->GetComponentsInChildren<MapGlobalLeaderboard>();
    ASSERT_EQ(everybody.size(), 1u);
    EXPECT_EQ(everybody[0]->currentLevel, 12);
    Answer(0, Page(1, 2));
    EXPECT_EQ(Shown(everybody[0]), (std::vector<std::string>{"1 P1 99999", "2 P2 99998"}));

    // Signed out, the friends' tab shows only its sign-in button and asks nothing.
    auto* friends = s.popups->gameObject()->GetComponentsInChildren<MapFriendLeaderboard>(true).at(0);
    s.Press(Global::FindChild(s.popups->popupPlayLevel.get(), "FriendTab"));
    EXPECT_TRUE(friends->gameObject()->activeInHierarchy());
    EXPECT_TRUE(friends->loginBtn->gameObject()->activeSelf());
    EXPECT_EQ(net->requests().size(), 1u);

    // Signing in from it fills it.
    s.Press(friends->loginBtn->gameObject());
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(net->requests()[1].url, "http://127.0.0.1:8080/login_sync");
    // The friends' page is requested as a result of this reply, not of the button press: the count
    // stays at 2 until the sign-in is answered.
    Answer(1, json({{"code", 200},
                    {"message", "Signed in"},
                    {"result", {{"name", "Ann"}, {"avatar", ""}, {"access_token", "t1"}, {"levels", json::array()}, {"highest_level", 0},
                                {"food", 0}, {"reverse_food", 0}, {"shield", 0}, {"died", 0}, {"scoins", 0}, {"scoins_earn", 0},
                                {"scoins_used", 0}, {"energies", 10}}}})
                  .dump());
    EXPECT_FALSE(friends->loginBtn->gameObject()->activeSelf());
    ASSERT_EQ(net->requests().size(), 3u);
    EXPECT_EQ(net->requests()[2].url, "http://127.0.0.1:8080/leaderboard/friend/scores/12?page=1");
    Answer(2, Page(1, 1));
    EXPECT_EQ(Shown(friends), std::vector<std::string>{"1 P1 99999"});

    // A new opening starts again at page 1, for the level it shows.
    s.popups->popupPlayLevel->GetComponent<PopupPlayLevelController>()->CloseBtn();
    s.w.Seconds(1);
    s.popups->OpenPopupPlayLevel(3);
    s.w.Frames(2);
    EXPECT_EQ(net->requests().back().url, "http://127.0.0.1:8080/leaderboard/global/scores/3?page=1");
}

TEST_F(LeaderboardTest, ClosingTwiceQuicklyPlaysOneCloseSound) {
    auto* list = Open<GlobalScoreLeaderboardController>();
    ASSERT_NE(list, nullptr);
    auto* popup = list->GetComponentInParent<PopupScoreLeaderboard>();
    popup->CloseBtn();
    s.w.Frames(3);
    AudioSource* close = s.Player(SoundID::ButtonClose);
    ASSERT_NE(close, nullptr);
    // Three frames have moved the sound's position on. If the second press restarted it, the
    // position would fall back, and no frame runs in between that could change it otherwise.
    const float played = close->time();
    popup->CloseBtn();
    EXPECT_FLOAT_EQ(close->time(), played);
    s.w.Seconds(1);
    EXPECT_TRUE(s.popups->gameObject()->GetComponentsInChildren<PopupScoreLeaderboard>(true).empty());
}

TEST_F(LeaderboardTest, TheSimpleListsNumberTheirRowsInPageOrder) {
    UserData::Instance().SetIsFBLogin(true);
    ApiManager::Instance()->isServerLogin = true;
    GameObject* holder = GameObject::Create("Lists");
    auto* manager = holder->AddComponent<LeaderboardManager>();
    manager->listGlobal = Ref<Transform>(GameObject::Create("Global")->transform());
    manager->listFriend = Ref<Transform>(GameObject::Create("Friends")->transform());
    s.w.Frames(1);
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(net->requests()[0].url, "http://127.0.0.1:8080/leaderboard/friend/scores?page=1");
    EXPECT_EQ(net->requests()[1].url, "http://127.0.0.1:8080/leaderboard/global/scores?page=1");
    json page = json::parse(Page(1, 2));
    // The ranks sent are 7 and 9 while the rows must show 1 and 2, which proves that these lists
    // count positions and ignore rank_id.
    page["result"]["data"][0]["rank_id"] = 7;
    page["result"]["data"][1]["rank_id"] = 9;
    // Answers the global list only. The friends' request at index 0 stays open, which is why that
    // list must still be empty at the end.
    Answer(1, page.dump());
    auto rows = manager->listGlobal->gameObject()->GetComponentsInChildren<LeaderboardPanelScore>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->rank->text, "1");
    EXPECT_EQ(rows[1]->rank->text, "2");
    EXPECT_EQ(rows[1]->username->text, "P2");
    EXPECT_TRUE(manager->listFriend->gameObject()->GetComponentsInChildren<LeaderboardPanelScore>().empty());
}

// With QT_SCREENSHOT_DIR set, the picture is also written there (PopupScoreLeaderboard.png).
TEST_F(LeaderboardTest, TheScoreLeaderboardIsDrawnWithItsRows) {
    auto* list = Open<GlobalScoreLeaderboardController>();
    ASSERT_NE(list, nullptr);
    json page = json::parse(Page(1, 20));
    const char* names[] = {"小蛇王", "Ann", "Bob", "橙子", "Mia", "Leo", "青青", "Kai"};
    for (std::size_t i = 0; i < std::size(names); ++i) page["result"]["data"][i]["name"] = names[i];
    Answer(0, page.dump());
    s.w.Seconds(1);
    HeadlessBackend backend;
    backend.Draw(s.w.world());
    const char* dir = std::getenv("QT_SCREENSHOT_DIR");
    const std::string path = dir ? std::string(dir) + "/PopupScoreLeaderboard.png" : (s.w.dataDir() / "shot.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(path));
    // The pixels are read back from the saved file, so saving and loading are covered along with
    // the drawing.
    const Image shot = Image::Load(path);

    // The first row's field is cream, its default picture green in the middle.
    auto* first = static_cast<LeaderboardPanelScore*>(list->scroller->GetCellViewAtDataIndex(0));
    // Takes a point as fractions of the object's rectangle, from its lower left corner to its
    // upper right. World y runs upwards and image rows downwards, hence the flip: in an image 720
    // high, y 30 is read from row 689.
    auto pixelAt = [&](GameObject* go, float fx, float fy) {
        auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        const Vector2 at = corners[0] + Vector2{(corners[2].x - corners[0].x) * fx, (corners[2].y - corners[0].y) * fy};
        return shot.GetPixel(static_cast<int>(at.x), shot.height() - 1 - static_cast<int>(at.y));
    };
    const Pixel field = pixelAt(Global::FindChild(first->gameObject(), "Field"), 0.6f, 0.15f);
    EXPECT_GT(field.r, 200);
    const Pixel face = pixelAt(first->avatar->gameObject(), 0.5f, 0.4f);
    EXPECT_GT(face.g, face.r);
    EXPECT_GT(face.g, face.b);

    // The level rankings at the foot of the play popup (PlayLevelRankings.png).
    list->GetComponentInParent<PopupScoreLeaderboard>()->CloseBtn();
    s.w.Seconds(1);
    s.popups->OpenPopupPlayLevel(12);
    s.w.Frames(2);
    // The newest request is the one for the level rankings, whatever number of requests came
    // before it.
    Answer(net->requests().size() - 1, page.dump());
    s.w.Seconds(1);
    backend.Draw(s.w.world());
    const std::string level = dir ? std::string(dir) + "/PlayLevelRankings.png" : (s.w.dataDir() / "level.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(level));
    auto everybody = s.popups->gameObject()->GetComponentsInChildren<MapGlobalLeaderboard>();
    ASSERT_EQ(everybody.size(), 1u);
    EXPECT_EQ(Shown(everybody[0]).front(), "1 小蛇王 99999");
}

} // namespace
} // namespace qt
