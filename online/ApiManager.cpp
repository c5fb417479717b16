/*
 * Composes the server requests, sends them through the REST client and hands each reply, built
 * into a result object, to the caller's callback. Friend rankings and uploads pass FriendRule,
 * which signs in first if needed; public rankings pass Global; both end in Send. Result
 * constructors store what they learn, such as the token and isServerLogin, and later requests
 * depend on that state. A null result means that the request was not made or that no readable
 * reply came.
 */
#include "online/ApiManager.h"

#include "core/FriendData.h"
#include "core/Helper.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "online/DeviceIdentity.h"
#include "online/ServerSettings.h"
#include "play/StatsManager.h"

namespace qt {

namespace {
using nlohmann::json;

std::string Paged(const std::string& resource, int page) { return resource + Settings::PageQuery + std::to_string(page); }

// Level 12, page 2 gives the resource, then "/12", then the page query with 2.
std::string PagedLevel(const std::string& resource, int level, int page) {
    return Paged(resource + "/" + std::to_string(level), page);
}

json StatsBody(json body = json::object()) {
    const UserData& user = UserData::Instance();
    body[Settings::NumEnergyParam] = user.Energy();
    // The balance is computed from the two totals: 120 earned and 45 used send 75.
    body[Settings::NumScoin] = user.EarnScoin() - user.UsedScoin();
    body[Settings::NumScoinUsed] = user.UsedScoin();
    body[Settings::NumScoinEarn] = user.EarnScoin();
    return body;
}

json LevelBody(json body = json::object()) {
    const UserData& user = UserData::Instance();
    json levels = json::array();
    // A level entry lacking a value is sent with 0 in its place, so the elements all have the same
    // three keys.
    for (const LevelEntry& entry : user.MapsData())
        levels.push_back({{Settings::MapLevelKey, entry.GetInt(Settings::MapLevelKey).value_or(0)},
                          {Settings::MapScoreKey, entry.GetInt(Settings::MapScoreKey).value_or(0)},
                          {Settings::MapStarKey, entry.GetInt(Settings::MapStarKey).value_or(0)}});
    body[Settings::LevelsParam] = std::move(levels);
    body[Settings::FoodParam] = user.FoodEat();
    body[Settings::ReverseFoodParam] = user.ReverseFoodEat();
    body[Settings::ShieldParam] = user.ShieldEat();
    body[Settings::DiedParam] = user.Died();
    return body;
}

/// The sign-in: who, and the device's whole record for the server to merge.
json SignInBody() {
    json body = {{"name", ApiManager::PlayerName()}, {"device_id", DeviceIdentity::Id()}};
    // LevelBody and StatsBody add their keys to the object passed in, which is how name and device
    // id end up in one body with the record.
    return StatsBody(LevelBody(std::move(body)));
}

/// Builds a record from a usable reply; nullptr (logged) when it does not read.
template <class R>
std::unique_ptr<R> Read(const json& reply) {
    JsonReader reader(reply);
    if (!reader.IsObject()) {
        Debug::LogWarning("Wrong response format: the server's reply is not a JSON object");
        return nullptr;
    }
    try {
        return std::make_unique<R>(reader);
    } catch (const ApiResult::Unreadable& fault) {
        Debug::LogWarning(std::string("Unreadable server reply: ") + fault.what());
        return nullptr;
    }
}

// The object test comes first, so another kind of reply goes on to Read, which logs it.
bool TokenExpired(const json& reply) {
    return reply.is_object() && JsonReader(reply)[Settings::CodeKey].AsInt() == Settings::TokenExpiredCode;
}
} // namespace

/// One request as the operation composed it; the body is read from the record when it is sent.
struct ApiManager::Request {
    const char* method;
    std::string path;
    std::function<json()> body;
    // Adds the Access-Token header and allows the new sign-in on expiry; FriendRule sets it, so
    // its callers pass false.
    bool signedIn = false;
};

void ApiManager::AwakeSingleton() {
    // A client set beforehand is used as it is; otherwise one is made from the server settings and
    // owned here, with restApi pointing to it.
    if (!restApi) {
        const ServerSettings settings = ServerSettings::Load();
        ownRestApi_ = std::make_unique<RestClient>();
        restApi = ownRestApi_.get();
        restApi->SetBaseAddress(settings.baseAddress);
        restApi->SetHeader("Request-Token", settings.requestKey);
        restApi->SetHeader("Content-Type", "application/json");
        restApi->SetErrorHandler(&ApiManager::ApiManageErrorHandle);
    }
    // Both updaters stay stopped until Start gives them their callbacks.
    _invitedFriendUpdater.Stop();
    _checkLoginUpdater.Stop();
}

void ApiManager::Start() {
    _invitedFriendUpdater.Play([this] { UpdateInvitedFriend(); });
    _checkLoginUpdater.Play([this] { CheckLogin(); });
}

void ApiManager::Update() {
    _invitedFriendUpdater.Step(Time::deltaTime());
    _checkLoginUpdater.Step(Time::deltaTime());
}

void ApiManager::OnApplicationQuit() {
    Logout([](std::unique_ptr<ApiLogoutResut> result) {
        if (result && result->Code == Settings::SuccessCode) Debug::Log("Logout Successful");
    });
}

std::string ApiManager::PlayerName() {
    // The configured name wins over the record's; with neither, a device id starting "ab12cd"
    // gives "Player-ab12cd".
    std::string name = ServerSettings::Load().playerName;
    if (name.empty()) name = UserData::Instance().Username();
    if (name.empty()) name = "Player-" + DeviceIdentity::Id().substr(0, 6);
    return name;
}

void ApiManager::ApiManageErrorHandle(const RestError& error) { Debug::LogWarning(error.message); }

// The token is kept twice: the member feeds the request header and the record keeps it saved.
// IsFBLogin is what FriendRule and Logout test.
void ApiManager::UpdateToken(const std::string& token) {
    _accessToken = token;
    UserData& user = UserData::Instance();
    user.SetAccessToken(token);
    user.SetIsFBLogin(true);
    user.Save();
}

void ApiManager::DeleteToken() {
    _accessToken.clear();
    UserData& user = UserData::Instance();
    user.SetAccessToken("");
    user.SetIsFBLogin(false);
    user.Save();
}

template <class R>
void ApiManager::Send(Request request, Callback<R> callback, bool repeated) {
    std::vector<HttpHeader> headers;
    // Read on each call, so the repeat after a new sign-in carries the token held by then.
    if (request.signedIn) headers.emplace_back("Access-Token", _accessToken);
    // The client lives with this manager and drops its handlers with it, so `this` is safe here.
    auto handler = [this, request, callback, repeated](std::optional<json> reply) {
        if (!reply) return callback(nullptr);
        // The repeated flag limits this to one round: a repeat that comes back expired is handed
        // to the caller. Sign-in requests are not signedIn, so Login cannot lead back into itself
        // here.
        if (request.signedIn && !repeated && TokenExpired(*reply)) {
            Debug::Log("Server Token expired, relogin...");
            Login([this, request, callback, expired = std::move(*reply)](std::unique_ptr<ApiLoginResult> login) {
                if (login && login->Code == Settings::SuccessCode) {
                    Debug::Log("Reloging successful");
                    Send<R>(request, callback, true);
                } else {
                    // After a failed sign-in the caller gets the first reply, and so still sees
                    // the expired code.
                    callback(Read<R>(expired));
                }
            });
            return;
        }
        callback(Read<R>(*reply));
    };
    // Held as a std::string so that == compares the text, not pointers; anything but GET and
    // DELETE is posted.
    const std::string method = request.method;
    if (method == "GET")
        restApi->Get(request.path, std::move(handler), std::move(headers));
    else if (method == "DELETE")
        restApi->Delete(request.path, std::move(handler), std::move(headers));
    else
        restApi->Post(request.path, request.body ? request.body() : json::object(), std::move(handler), std::move(headers));
}

template <class R>
void ApiManager::FriendRule(Request request, Callback<R> callback) {
    // A refusal calls back with null before this function returns, so the caller's state must be
    // ready before the call.
    if (!UserData::Instance().IsFBLogin() || !Helper::IsOnline()) return callback(nullptr);
    request.signedIn = true;
    // isServerLogin is set by a successful sign-in reply in this run; until then the request waits
    // for Login, and a code other than SuccessCode ends it with null.
    if (isServerLogin) return Send<R>(std::move(request), std::move(callback));
    Login([this, request, callback](std::unique_ptr<ApiLoginResult> login) {
        if (login && login->Code == Settings::SuccessCode)
            Send<R>(request, callback);
        else
            callback(nullptr);
    });
}

// Public rankings need a connection but no sign-in, so no token is sent and an expired one plays
// no part.
template <class R>
void ApiManager::Global(std::string path, Callback<R> callback) {
    if (!Helper::IsOnline()) return callback(nullptr);
    Send<R>({"GET", std::move(path), {}, false}, std::move(callback));
}

void ApiManager::SignIn(const std::string& path, Callback<ApiLoginResult> callback) {
    if (!Helper::IsOnline()) return callback(nullptr);
    Send<ApiLoginResult>({"POST", path, SignInBody, false}, std::move(callback));
}

// Login and LoginSync differ only in path; both send the whole record and store the reply through
// ApiLoginResult.
void ApiManager::Login(Callback<ApiLoginResult> callback) { SignIn(_loginPath, std::move(callback)); }

void ApiManager::LoginSync(Callback<ApiLoginResult> callback) { SignIn(_loginSyncPath, std::move(callback)); }

void ApiManager::Logout(Callback<ApiLogoutResut> callback) {
    if (!Helper::IsOnline() || !UserData::Instance().IsFBLogin()) return callback(nullptr);
    // Not repeated after a new sign-in: an expired token is as good as signed out for the server.
    Send<ApiLogoutResut>({"DELETE", _logoutPath, {}, true}, std::move(callback), true);
}

// Ends as soon as the request is handed over, so its finishing does not mean the reply is in; the
// callback tells that. The other coroutines below work alike.
Coroutine ApiManager::UpdateStats(Callback<ApiUserStatsResult> callback) {
    FriendRule<ApiUserStatsResult>({"POST", _updateStats, [] { return StatsBody(); }, false}, std::move(callback));
    co_return;
}

Coroutine ApiManager::UpdateMapInfo(Callback<ApiUpdateMapResult> callback) {
    FriendRule<ApiUpdateMapResult>({"POST", _updateMapInfo, [] { return LevelBody(); }, false}, std::move(callback));
    co_return;
}

Coroutine ApiManager::GetFriendStarsLeaderboard(int page, Callback<ApiNonLevelLeaderboardStarResult> callback) {
    FriendRule<ApiNonLevelLeaderboardStarResult>({"GET", Paged(_getFriendStarsLeaderboard, page), {}, false}, std::move(callback));
    co_return;
}

void ApiManager::GetStarsLeaderboard(int page, Callback<ApiGlobalNonLevelLeaderboardStarResult> callback) {
    Global<ApiGlobalNonLevelLeaderboardStarResult>(Paged(_getStarsLeaderboard, page), std::move(callback));
}

Coroutine ApiManager::GetFriendScoresLeaderboard(int page, Callback<ApiNonLevelLeaderboardScoreResult> callback) {
    FriendRule<ApiNonLevelLeaderboardScoreResult>({"GET", Paged(_getFriendScoresLeaderboard, page), {}, false}, std::move(callback));
    co_return;
}

void ApiManager::GetScoresLeaderboard(int page, Callback<ApiGlobalNonLevelLeaderboardScoreResult> callback) {
    Global<ApiGlobalNonLevelLeaderboardScoreResult>(Paged(_getScoresLeaderboard, page), std::move(callback));
}

// Shares its resource with the friends' overall score ranking; the level in the path narrows it.
Coroutine ApiManager::GetFriendMapLeaderboard(int page, int level, Callback<ApiLevelLeaderboardResult> callback) {
    FriendRule<ApiLevelLeaderboardResult>({"GET", PagedLevel(_getFriendScoresLeaderboard, level, page), {}, false}, std::move(callback));
    co_return;
}

void ApiManager::GetMapLeaderboard(int page, int level, Callback<ApiGlobalLevelLeaderboardResult> callback) {
    Global<ApiGlobalLevelLeaderboardResult>(PagedLevel(_getScoresLeaderboard, level, page), std::move(callback));
}

Coroutine ApiManager::GetFriendHightestLevel(Callback<ApiFriendHightestLevelResult> callback) {
    FriendRule<ApiFriendHightestLevelResult>({"GET", _getFriendHightestLevel, {}, false}, std::move(callback));
    co_return;
}

void ApiManager::UpdateInvitedFriend() {
    // Stopped during the check, so the updater starts no second one before the answer; only a
    // found name pays the coins and restarts it.
    _invitedFriendUpdater.Stop();
    Debug::Log("checked");
    FriendData::Instance().CheckCoinInvitedFriend([this](std::optional<std::string> name) {
        if (!name || name->empty()) {
            Debug::Log("No coin name");
            return;
        }
        Debug::Log("Add coin");
        StatsManager::Instance()->IncreaseScoin(Settings::CoinByInvite);
        _invitedFriendUpdater.Play();
    });
}

void ApiManager::CheckLogin() {
    // The sign-in is renewed on demand (an expired token signs in again), so the check only keeps time.
    _checkLoginUpdater.Stop();
    _checkLoginUpdater.Play();
}

} // namespace qt
