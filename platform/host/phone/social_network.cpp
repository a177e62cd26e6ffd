/*
 * Plays a social network from the settings: requests are noted as lines of text, and results reach
 * the callbacks through Phone::AnswerLater. The queued functions of Initialize and LogIn hold a
 * pointer to this object, so it must still exist at the delivery.
 */
#include "platform/host/phone/social_network.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/host/phone/phone.h"
#include "platform/host/settings.h"

namespace tf {
namespace {

constexpr size_t kMostRequestsKept = 100;

// The result is fixed when the request is made, so a login delivered in between does not change
// it. An empty optional reaches the callback as it is.
void Answer(SocialNetwork::Callback callback, std::optional<SocialNetwork::Result> result) {
    Phone::AnswerLater([callback = std::move(callback), result = std::move(result)] { callback(result); });
}

}  // namespace

void SocialNetwork::Initialize(std::function<void()> onComplete, std::function<void(bool)> onGameShown) {
    onGameShown_ = std::move(onGameShown);
    Phone::AnswerLater([this, onComplete = std::move(onComplete)] {
        // Set before the callback runs, so that code called from it already finds the network
        // initialized.
        initialized_ = true;
        onComplete();
    });
}

void SocialNetwork::LogIn(const std::vector<std::string>& permissions, Callback callback) {
    Record(fmt::format("login {}", fmt::join(permissions, ",")));
    // The game counts as hidden from the request until the answer, where it is shown again before
    // the callback runs.
    CallCopy(onGameShown_, false);
    Phone::AnswerLater([this, callback = std::move(callback)] {
        CallCopy(onGameShown_, true);
        // Read at the delivery, not at the request. Without a user the login counts as cancelled
        // and the token stays as it was.
        const std::string user = Settings::Text("socialUser");
        if (!user.empty()) token_ = {user, Settings::Text("socialPermissions", "public_profile")};
        callback(Result{.raw = "{}", .cancelled = user.empty()});
    });
}

void SocialNetwork::ShareLink(const Link& link, Callback callback) {
    Record(fmt::format("share {} {} {} {}", link.contentUrl, link.title, link.description, link.photoUrl));
    // Without a login a share is reported as cancelled, not as an error.
    Answer(std::move(callback), Result{.cancelled = !IsLoggedIn(), .postId = Settings::Text("socialPostId")});
}

void SocialNetwork::SendAppRequest(const AppRequest& request, Callback callback) {
    Record(fmt::format("request {} {} {} {}", request.message, fmt::join(request.recipients, ","), request.data,
                       request.title));
    Answer(std::move(callback), IfLoggedIn({.raw = "{}"}));
}

void SocialNetwork::Query(const std::string& query, Method method, Callback callback) {
    Record((method == Method::Get ? "GET " : "DELETE ") + query);
    std::optional<Result> result = Result{.error = "there is no social network"};
    const nlohmann::json* graph = Settings::Find("socialGraph");
    // The query's text alone is the key, so GET and DELETE of one query find the same entry. A
    // string is passed on as it stands, other JSON is written out as text, and null gives no
    // result at all, logged in or not. A query that is not listed keeps the error above.
    if (graph && graph->contains(query)) {
        const nlohmann::json& answer = graph->at(query);
        result = IfLoggedIn({.raw = answer.is_string() ? answer.get<std::string>() : answer.dump()});
        if (answer.is_null()) result.reset();
    }
    Answer(std::move(callback), result);
}

void SocialNetwork::Record(std::string request) {
    // At 100 requests the oldest makes room, so the list stops growing.
    if (requests.size() == kMostRequestsKept) requests.erase(requests.begin());
    requests.push_back(std::move(request));
}

SocialNetwork::Result SocialNetwork::IfLoggedIn(Result result) const {
    return IsLoggedIn() ? std::move(result) : Result{.error = "nobody is logged in"};
}

}  // namespace tf
