/*
 * Implements the social platform on top of the phone's social network library, whose answers
 * arrive through callbacks. Login and AutoLogin create the user from the library's token, then
 * fetch the permissions and the profile to fill it in. Queries that touch this object go through
 * WhileAlive, so a late answer can't reach a destroyed platform. Login, share and friends each
 * keep one pending callback, which is taken out of its slot before it is called.
 */
#include "client/services/social/facebook_platform.h"

#include <fmt/format.h>

#include "platform/base/json.h"
#include "platform/host/phone/libraries.h"
#include "platform/host/settings.h"

using tf::CallCopy;

namespace SNS {
namespace {

using Result = tf::SocialNetwork::Result;

constexpr const char* kFriendsQuery = "/me/friends";
constexpr const char* kPublishPermission = "publish_actions";

tf::SocialNetwork& Library() {
    return tf::ServiceLibraries::Current().social;
}

// Empty when all went well.
std::string ErrorOf(const std::optional<Result>& reply, const char* ifNoReply = "null response!") {
    // A missing reply counts as an error too, so callers can test for success with a single check
    // for empty text.
    return reply ? reply->error.value_or("") : ifNoReply;
}

bool MayPublish() {
    // Looks for the name inside the token's permission text. Without a token the answer is false.
    return Library().Token() && Library().Token()->permissions.find(kPublishPermission) != std::string::npos;
}

// Keeps only what the player agreed to: with "email" granted and "user_friends" declined, the
// result holds just "email". Run it inside Reading, as a malformed answer may throw.
std::vector<std::string> GrantedIn(const std::string& answer) {
    std::vector<std::string> granted;
    for (const tf::Json& item : tf::Json::Parse(answer, "the permissions")["data"].Items()) {
        if (item["status"].AsString() == "granted") granted.push_back(item["permission"].AsString());
    }
    return granted;
}

// Runs `read`; what it throws is logged and handed to `fail`.
template <class Read>
bool Reading(Read read, const FacebookPlatform::WithText& fail = nullptr) {
    try {
        read();
        return true;
    } catch (const std::exception& error) {
        tf::LogException("an answer of the social network", error);
        CallCopy(fail, error.what());
        return false;
    }
}

}  // namespace

bool FacebookPlatform::IsLoginIn() const {
    // The library may hold a session before this class has a user for it. The flag is set only by
    // BecomeTokenUser, so such a session doesn't count as a login until AutoLogin or Login has
    // run.
    return IsInitialized() && Library().IsLoggedIn() && isInternalLoginIn_;
}

bool FacebookPlatform::IsInitialized() const {
    return Library().IsInitialized();
}

void FacebookPlatform::Init() {
    // Starting again after initialization is a no-op. Completion is only logged, so callers learn
    // of it by asking IsInitialized.
    if (IsInitialized()) return;
    const auto onComplete = [] {
        tf::LogInfo(fmt::format("OnInitCompleteCalled IsLoggedIn='{0}' IsInitialized='{1}'",
                                TrueOrFalse(Library().IsLoggedIn()), TrueOrFalse(Library().IsInitialized())));
    };
    Library().Initialize(onComplete,
                         [](bool shown) { tf::LogInfo(std::string("Is Game Shown: ") + TrueOrFalse(shown)); });
}

// Takes up a session the library already has and never asks the player to log in. Without a
// session it ends quietly.
void FacebookPlatform::AutoLogin() {
    if (!IsInitialized()) return tf::LogWarning("[FB] not initilized!");
    if (!Library().IsLoggedIn()) return;
    tf::LogInfo("FB AutoLogin Create a new user");
    BecomeTokenUser();
    GetUserProfile(nullptr, nullptr);
}

void FacebookPlatform::Login(AnswerWithError callback) {
    // A session already held by the library is refused here as well; AutoLogin is the way to take
    // that one up.
    if (!IsInitialized() || Library().IsLoggedIn() || isInternalLoginIn_) {
        tf::LogError(fmt::format("[FB] login error: init: {0} loginIn: {1}", TrueOrFalse(IsInitialized()),
                                 TrueOrFalse(Library().IsLoggedIn())));
        return CallCopy(callback, false, "FB登陆失败");
    }
    // Must be stored before the request, because OnLogin takes the callback from this field.
    loginCallback_ = std::move(callback);
    Library().LogIn({"public_profile", "email", "user_friends"},
                    WhileAlive([this](const Reply& reply) { OnLogin(reply); }));
}

void FacebookPlatform::OnLogin(const Reply& reply) {
    // The slot is emptied first, so the callback may start another login without its new callback
    // being wiped.
    const AnswerWithError callback = std::exchange(loginCallback_, nullptr);
    std::string error = ErrorOf(reply, "Login null response!");
    // An answer with no error and no session is treated as a cancelled login.
    if (error.empty() && !Library().IsLoggedIn()) error = "login canceled!";
    if (!error.empty()) return CallCopy(callback, false, error);
    BecomeTokenUser();
    // The user already exists when the callback runs, but the profile is requested only
    // afterwards, so its details aren't there yet.
    CallCopy(callback, true, std::nullopt);
    GetUserProfile(nullptr, nullptr);
}

void FacebookPlatform::BecomeTokenUser() {
    user_ = std::make_shared<FBUser>();
    // The token is dereferenced without a test, so call this only once the library is logged in.
    // Both callers check that first.
    user_->InitWithId(Library().Token()->userId);
    isInternalLoginIn_ = true;
}

void FacebookPlatform::Logout(const Answer& callback) {
    Library().LogOut();
    isInternalLoginIn_ = false;
    // Without a user, a friends answer still under way is dropped when it arrives.
    user_.reset();
    CallCopy(callback, true);
}

// Runs two queries in a row: the profile is requested only after the permissions have been read,
// and a failure in the first goes to `fail`. The bare `this` in the lambdas relies on the guard
// that Get puts around each handler.
void FacebookPlatform::GetUserProfile(const Success& success, const WithText& fail) {
    const auto onProfile = [this, success, fail](const Reply& reply) { OnProfile(reply, success, fail); };
    FetchPermissions([this, onProfile] { Get("/me?fields=id,name,picture", onProfile); }, fail);
}

void FacebookPlatform::OnProfile(const Reply& reply, const Success& success, const WithText& fail) {
    const std::string error = ErrorOf(reply, "get user profile null response!");
    if (!error.empty()) return CallCopy(fail, error);
    if (reply->raw.empty()) return;
    tf::LogInfo("me profile: " + reply->raw);
    // If the user has logged out meanwhile there is nothing to fill, and success is reported
    // without parsing. Otherwise the answer must parse first.
    if (!user_ || Reading([&] { user_->Init(reply->raw); }, fail)) CallCopy(success);
}

void FacebookPlatform::FetchPermissions(const Success& success, const WithText& fail) {
    Get("/me/permissions", [this, success, fail](const Reply& reply) {
        if (!reply || reply->error) return CallCopy(fail, ErrorOf(reply));
        // The list is assigned only after the whole answer has parsed, so a bad answer leaves the
        // previous one in place.
        if (!Reading([&] { permissions_ = GrantedIn(reply->raw); }, fail)) return;
        tf::LogInfo(fmt::format("fetched the following permissions: {}", fmt::join(permissions_, ",")));
        CallCopy(success);
    });
}

void FacebookPlatform::CheckPublicPermissions(const Success& success, const WithText& fail) {
    if (MayPublish()) return CallCopy(success);
    // Needs no WhileAlive, as the handler captures the two callbacks and not this object.
    Library().LogIn({kPublishPermission}, [success, fail](const Reply& reply) {
        if (!reply || reply->error) return CallCopy(fail, ErrorOf(reply, "public_actions null response!"));
        if (reply->raw.empty()) return CallCopy(fail, "public_actions Empty Response!");
        // A login's raw answer holds the access token, so it stays out of the log.
        tf::LogInfo("public_actions Success Response: (withheld)");
        // Asks the token again, because a login can succeed while the player declines this
        // permission.
        MayPublish() ? CallCopy(success) : CallCopy(fail, "User has not granter the permissions with out loginIn!");
    });
}

void FacebookPlatform::LoadFriendsInGame(Answer callback) {
    if (!user_) return CallCopy(callback, false);
    friendsInGameLoadedCallback_ = std::move(callback);
    Get(kFriendsQuery, [this, askedFor = user_->Id](const Reply& reply) {
        // Drops the answer if the user has changed since the question. If 17 asked and 42 is
        // logged in now, the friends of 17 must not end up in 42's list.
        if (!user_ || user_->Id != askedFor) return;
        // Parsing comes before the callback, so the callback finds the friends already in the
        // user.
        const bool loaded = TakeFriends(reply);
        CallCopy(std::exchange(friendsInGameLoadedCallback_, nullptr), loaded);
    });
}

bool FacebookPlatform::TakeFriends(const Reply& reply) {
    if (!reply) {
        tf::LogError(fmt::format("API query: {0} data null response!", kFriendsQuery));
        return false;
    }
    if (reply->error) {
        tf::LogError(fmt::format("API query: {0} error: {1}", kFriendsQuery, *reply->error));
        return false;
    }
    // An empty answer, or one that fails to parse, counts as not loaded.
    return !reply->raw.empty() && Reading([&] { user_->ParseFriends(reply->raw, false); });
}

void FacebookPlatform::Share(const std::string& contentUrl, const std::string& title, const std::string& content,
                             const std::string& imageUrl, AnswerWithError callback) {
    shareCallback_ = std::move(callback);
    const auto onShared = [this](const Reply& reply) {
        // A cancelled share can come without an error, so both are checked. The callback gets only
        // the flag, with no error text.
        const bool shared = ErrorOf(reply).empty() && !reply->cancelled;
        if (shared && !reply->postId.empty()) tf::LogInfo(reply->postId);
        CallCopy(std::exchange(shareCallback_, nullptr), shared, std::nullopt);
    };
    Library().ShareLink({contentUrl, title, content, imageUrl}, WhileAlive(onShared));
}

std::string FacebookPlatform::GetUserAvatarURLById(const std::string& id) const {
    // Only builds the address and sends no query; id 42 gives the path /42/picture.
    return "https://" + tf::Settings::Text("socialGraphHost", "graph.invalid") + fmt::format("/{0}/picture", id);
}

void FacebookPlatform::SendAppRequest(const std::string& msg, const std::vector<std::string>& to,
                                      const std::string& title, const std::string& data, const Success& success,
                                      const WithText& fail) {
    // The library's request takes data before title, the reverse of the parameters here. Both are
    // strings, so a swap would still compile.
    Library().SendAppRequest({msg, to, data, title}, [success, fail](const Reply& reply) {
        ErrorOf(reply).empty() ? CallCopy(success) : CallCopy(fail, ErrorOf(reply));
    });
}

void FacebookPlatform::ListAppRequests(const WithText& success, const WithText& fail) {
    Get("/me/apprequests", [success, fail](const Reply& reply) {
        ErrorOf(reply).empty() ? CallCopy(success, reply->raw) : CallCopy(fail, ErrorOf(reply));
    });
}

void FacebookPlatform::DeleteAppRequest(const std::string& requestId, const Success& success, const Success& fail) {
    // The request's id is itself the query. `fail` takes no text, so the reason for a failure
    // isn't passed on.
    Library().Query(requestId, tf::SocialNetwork::Method::Delete,
                    [success, fail](const Reply& reply) { CallCopy(ErrorOf(reply).empty() ? success : fail); });
}

tf::SocialNetwork::Callback FacebookPlatform::WhileAlive(tf::SocialNetwork::Callback handler) {
    // Holds a handle instead of a plain pointer and tests it when the answer comes. If the
    // platform is gone, the handler isn't run and its callbacks stay silent.
    return [self = tf::Handle(this), handler = std::move(handler)](const Reply& reply) {
        if (self) handler(reply);
    };
}

void FacebookPlatform::Get(const std::string& query, tf::SocialNetwork::Callback handler) {
    Library().Query(query, tf::SocialNetwork::Method::Get, WhileAlive(std::move(handler)));
}

}  // namespace SNS
