#pragma once
// The game's only client of the game server. Each operation composes its request (resource,
// method, JSON body, headers), sends it through the REST client and answers its callback exactly
// once, on the main thread: with the reply record, or with nothing (offline, signed out, the
// sign-in refused, a failed request or a reply that does not read).
//
// Sign-in on the desktop is by a player name and this installation's device id (no social
// network): Login posts them to "sessions", LoginSync to "login_sync", both with the device's
// record, which the server merges with its own before it answers with the merged record. So a
// sign-in never loses progress made while signed out.
//
// The friend rule (signed-in operations): nothing is sent while signed out or offline; the first
// one of a run signs in first. A signed-in request answered with Settings.TokenExpiredCode signs in
// again and is repeated once with the new token.
//
// The access token lives in memory only (here and in the player record's memory); it is never
// logged or written to a file.

#include "core/IntervalTimer.h"
#include "core/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/net/RestClient.h"
#include "online/ApiFriendHightestLevelResult.h"
#include "online/ApiGlobalLevelLeaderboardResult.h"
#include "online/ApiGlobalNonLevelLeaderboardScoreResult.h"
#include "online/ApiGlobalNonLevelLeaderboardStarResult.h"
#include "online/ApiLevelLeaderboardResult.h"
#include "online/ApiLoginResult.h"
#include "online/ApiLogoutResut.h"
#include "online/ApiNonLevelLeaderboardScoreResult.h"
#include "online/ApiNonLevelLeaderboardStarResult.h"
#include "online/ApiUpdateMapResult.h"
#include "online/ApiUserStatsResult.h"

#include <functional>
#include <memory>
#include <string>

namespace qt {

/// The persistent server client.
class ApiManager : public Singleton<ApiManager> {
public:
    /// Receives the reply record, or nullptr when there is none. Called exactly once.
    template <class R>
    using Callback = std::function<void(std::unique_ptr<R>)>;

    /// The REST client every request goes through (its base address and request key are the
    /// installation's, ServerSettings).
    RestClient* restApi = nullptr;
    /// A sign-in answer arrived in this run.
    bool isServerLogin = false;
    /// Reserved for the time of the last sign-in.
    float lastTimeLogin = 0;

    static constexpr float InvitedFriendInterval = 30;
    static constexpr float CheckLoginInterval = 300;

    /// Signs in with the player's name and device id, sending the device's record.
    void Login(Callback<ApiLoginResult> callback);
    /// Signs in while synchronising the device's record.
    void LoginSync(Callback<ApiLoginResult> callback);
    /// DELETE "sessions/abc" (sign-out rule).
    void Logout(Callback<ApiLogoutResut> callback);
    /// POST "stats": energy and coin counters.
    Coroutine UpdateStats(Callback<ApiUserStatsResult> callback);
    /// POST "levels": the whole level list and the lifetime counters.
    Coroutine UpdateMapInfo(Callback<ApiUpdateMapResult> callback);
    Coroutine GetFriendStarsLeaderboard(int page, Callback<ApiNonLevelLeaderboardStarResult> callback);
    void GetStarsLeaderboard(int page, Callback<ApiGlobalNonLevelLeaderboardStarResult> callback);
    Coroutine GetFriendScoresLeaderboard(int page, Callback<ApiNonLevelLeaderboardScoreResult> callback);
    void GetScoresLeaderboard(int page, Callback<ApiGlobalNonLevelLeaderboardScoreResult> callback);
    Coroutine GetFriendMapLeaderboard(int page, int level, Callback<ApiLevelLeaderboardResult> callback);
    void GetMapLeaderboard(int page, int level, Callback<ApiGlobalLevelLeaderboardResult> callback);
    Coroutine GetFriendHightestLevel(Callback<ApiFriendHightestLevelResult> callback);

    /// Makes `token` the token of signed-in requests and marks the player signed in (saved).
    void UpdateToken(const std::string& token);
    /// Forgets the token and marks the player signed out (saved).
    void DeleteToken();

    /// The error handler of the REST client: logs the failure.
    static void ApiManageErrorHandle(const RestError& error);

    /// The name the player signs in with (ServerSettings, else the last name the server gave,
    /// else one made from the device id).
    static std::string PlayerName();

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct Request;

    template <class R>
    void Send(Request request, Callback<R> callback, bool repeated = false);
    template <class R>
    void FriendRule(Request request, Callback<R> callback);
    template <class R>
    void Global(std::string path, Callback<R> callback);
    void SignIn(const std::string& path, Callback<ApiLoginResult> callback);

    void UpdateInvitedFriend();
    void CheckLogin();

    // Resource paths ("scoins" and the statistics read have no operation on this client).
    const std::string _loginPath = "sessions";
    const std::string _loginSyncPath = "login_sync";
    const std::string _logoutPath = "sessions/abc";
    const std::string _updateStats = "stats";
    const std::string _updateMapInfo = "levels";
    const std::string _getFriendStarsLeaderboard = "leaderboard/friend/stars";
    const std::string _getStarsLeaderboard = "leaderboard/global/stars";
    const std::string _getFriendScoresLeaderboard = "leaderboard/friend/scores";
    const std::string _getScoresLeaderboard = "leaderboard/global/scores";
    const std::string _getFriendHightestLevel = "friend_level_max";
    std::string _accessToken;
    std::unique_ptr<RestClient> ownRestApi_;
    IntervalTimer _invitedFriendUpdater{InvitedFriendInterval};
    IntervalTimer _checkLoginUpdater{CheckLoginInterval};
};

} // namespace qt
