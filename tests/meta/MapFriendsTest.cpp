// The map's online side: friends shown on the levels they have reached, with their pictures, and
// the map following a sign-in from its settings popup.

#include "core/Global.h"
#include "core/UserData.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/PopupMapSetting.h"
#include "online/ApiManager.h"
#include "tests/meta/MapScene.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace qt {
namespace {

using nlohmann::json;

// One friend as the server lists it. Just the name and the picture address vary; the totals are
// the same for everyone.
json Friend(const std::string& name, const std::string& avatar) {
    return {{"name", name}, {"avatar", avatar}, {"total_score", 1000}, {"total_star", 3}};
}

// Wraps the level list in the server's envelope. The `code` of 200 inside the body is separate
// from the HTTP status handed to Reply(), and a reply needs both to count as a success.
std::string FriendsReply(const json& levels) {
    return json({{"code", 200}, {"message", "OK"}, {"result", {{"data", levels}, {"access_token", "tok"}}}}).dump();
}

class MapFriendsTest : public ::testing::Test {
protected:
    // Call this before Open(): the map decides on its first frame whether to ask for friends, and
    // while signed out that frame sends nothing.
    void SignedIn() {
        UserData::Instance().SetIsFBLogin(true);
        ApiManager::Instance()->isServerLogin = true;
    }
    void Open() {
        s.Played({3, 2, 1, 1});
        s.Open();
    }
    // Whether each friend slot of a level is active, Friend1 first, so that one comparison covers
    // all three.
    std::vector<bool> Shown(int level) {
        std::vector<bool> slots;
        for (const char* name : {"Friend1", "Friend2", "Friend3"})
            slots.push_back(Global::FindChild(s.Button(level)->gameObject(), name)->activeSelf());
        return slots;
    }
    SpriteRenderer* Face(int level, const char* slot) {
        return Global::FindChild<SpriteRenderer>(s.Button(level)->gameObject(), slot);
    }

    test::OnlineForTheTest online;
    test::MapScene s;
    // Install() takes the world inside `s`, and members are built in the order they are declared,
    // so this one has to stay below `s`.
    test::RecordingTransport* net = test::RecordingTransport::Install(s.w.world());
};

TEST_F(MapFriendsTest, FriendsFromTheServerShowOnTheirLevelsAndTheirPicturesTakeTheFacesPlace) {
    SignedIn();
    Open();
    ASSERT_EQ(net->requests().size(), 1u);
    EXPECT_EQ(net->requests()[0].url, "http://127.0.0.1:8080/friend_level_max");
    // Kept from before the reply, so that a replaced face can be told from one that stayed.
    const auto defaultFace = Face(2, "Friend1")->sprite();
    net->Reply(0, {200,
                   FriendsReply({{{"level_id", 2},
                                  {"friends", {Friend("Ann", "http://pictures.example/ann?s=1"), Friend("Bob", "file:///etc/passwd")}}},
                                 {{"level_id", 3}, {"friends", json::array({Friend("C", ""), Friend("D", ""), Friend("E", ""), Friend("F", "")})}},
                                 {{"level_id", 99}, {"friends", {Friend("G", "http://pictures.example/g")}}}}),
                   {}});
    s.w.Frames(1);
    EXPECT_EQ(Shown(2), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, false})) << "more than three show none";
    EXPECT_EQ(Shown(1), (std::vector<bool>{false, false, false}));

    // Only Ann's picture is fetched: Bob's address is not http(s), level 99 is not on the map.
    ASSERT_EQ(net->requests().size(), 2u);
    // The address already has a query, so the extra parameter is joined with & and not with a
    // second question mark.
    EXPECT_EQ(net->requests()[1].url, "http://pictures.example/ann?s=1&redirect=false");
    net->Reply(1, {200, test::PngBytes(s.w.dataDir(), 40, 20), {}});
    s.w.Frames(1);
    const auto ann = Face(2, "Friend1")->sprite();
    ASSERT_NE(ann, defaultFace);
    // The picture is not square, so the longer sides are compared: the fit keeps within the old
    // face's extent whatever the shape.
    EXPECT_NEAR(std::max(ann->size().x, ann->size().y), std::max(defaultFace->size().x, defaultFace->size().y), 1e-4)
        << "the picture fits the place of the default face";
    EXPECT_EQ(Face(2, "Friend2")->sprite(), defaultFace) << "no picture: the default face stays";
}

// Each reply fails at a different depth: the HTTP status, the code in the body, a level id that is
// text instead of a number, and a body that is an array instead of an object.
TEST_F(MapFriendsTest, AnUnsuccessfulOrUnreadableReplyShowsNoFriends) {
    const std::pair<long, std::string> replies[] = {
        {500, "server error"},
        {200, R"({"code":400,"message":"refused"})"},
        {200, R"({"code":200,"message":"OK","result":{"data":[{"level_id":"two","friends":[]}]}})"},
        {200, "[1,2,3]"},
    };
    for (const auto& [status, body] : replies) {
        SCOPED_TRACE(body);
        // Every reply gets its own scene. Its constructor resets the user record, so the login
        // flags have to be set after it and before Open().
        test::MapScene scene;
        auto* transport = test::RecordingTransport::Install(scene.w.world());
        UserData::Instance().SetIsFBLogin(true);
        ApiManager::Instance()->isServerLogin = true;
        scene.Played({1, 1});
        scene.Open();
        // Proves that the map did ask. Without a request, the hidden slots below would say nothing
        // about how the reply was handled.
        ASSERT_EQ(transport->requests().size(), 1u);
        transport->Reply(0, {status, body, {}});
        scene.w.Frames(1);
        for (int level : {1, 2})
            for (const char* slot : {"Friend1", "Friend2", "Friend3"})
                EXPECT_FALSE(Global::FindChild(scene.Button(level)->gameObject(), slot)->activeSelf());
    }
}

TEST_F(MapFriendsTest, SigningInFromTheMapSettingsAsksForTheFriendsAgain) {
    Open();
    EXPECT_TRUE(net->requests().empty()) << "signed out, nobody is asked for";
    s.popups->OpenPopupMapSetting();
    s.w.Seconds(0.6);
    s.popups->popupMapSetting->GetComponent<PopupMapSetting>()->LoginFB();
    // Request 0 is the sign-in itself, sent within the call without waiting for a frame. The
    // friends request can only be number 1, once this one is answered.
    ASSERT_EQ(net->requests().size(), 1u);
    net->Reply(0, {200,
                   R"({"code":200,"message":"OK","result":{"message":"Signed in as Ann","name":"Ann","avatar":"",)"
                   R"("access_token":"t","levels":[{"level_id":1,"score":900,"star":3},{"level_id":2,"score":900,"star":2},)"
                   R"({"level_id":3,"score":900,"star":1},{"level_id":4,"score":900,"star":1},{"level_id":5,"score":900,"star":1}],)"
                   R"("highest_level":5,"food":4,"reverse_food":0,"shield":0,"died":1,"scoins":30,"scoins_earn":40,)"
                   R"("scoins_used":10,"energies":9,"friends":[]}})",
                   {}});
    s.w.Frames(1);
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(net->requests()[1].url, "http://127.0.0.1:8080/friend_level_max");
    EXPECT_TRUE(s.Button(5)->Interactable()) << "the map follows the progress the sign-in brought";
}

} // namespace
} // namespace qt
