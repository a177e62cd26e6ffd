/*
 * Shares a small number of places among the requests that are sent. SendRequest starts a request
 * or queues it; OnUpdate polls the active ones, lets go of those that had already ended and then
 * sends the queue again. A request reports through its own callback, which may send or abort
 * others in the middle of a loop here, so the loops have to bear changes to both lists.
 */
#include "client/shell/http/http_manager.h"

#include <algorithm>

#include <fmt/core.h>

#include "client/shell/log/log.h"

HTTPManager::Request HTTPManager::SendRequest(const Request& request) {
    HTTPManager& self = Current();
    if (!self.isSetuped_) {
        Log::LogError("HTTPManager has not been setuped, run Setup() first!");
        return nullptr;
    }
    if (std::ranges::count(self.activeRequests_, request) > 0) {
        Log::LogWarning("HTTPManager same request to send, ignore. url:" + request->Url);
    } else if (self.activeRequests_.size() < MaxSupportConnections) {
        // Listed before it starts, because StartProcess can end at once and call a callback that
        // sends more: this one then already counts towards the limit.
        self.activeRequests_.push_back(request);
        request->StartProcess();
    } else {
        // Abort ignores a request in the state Initial, so this is what lets a waiting one be
        // aborted.
        request->State = HTTPRequestStates::Queued;
        self.requestQueue_.push_back(request);
    }
    return request;
}

void HTTPManager::OnUpdate() {
    HTTPManager& self = Current();
    std::vector<Request> removeRequests;
    // By index: callbacks send more.
    for (size_t i = 0; i < self.activeRequests_.size(); ++i) {
        // A copy, since a callback that sends another request can make the vector reallocate.
        const Request request = self.activeRequests_[i];
        request->HasEnded() ? removeRequests.push_back(request) : request->HandleProgress();
    }
    for (const Request& request : removeRequests) {
        request->Dispose();
        std::erase(self.activeRequests_, request);
    }
    if (!CanProcessFromQueue()) return;
    std::ranges::stable_sort(self.requestQueue_, {}, &HTTPRequest::Priority);
    // The whole queue is sent again, and what does not fit goes back in order: with three active
    // and four waiting, two start and two are queued anew.
    for (const Request& request : std::exchange(self.requestQueue_, {})) SendRequest(request);
}

bool HTTPManager::CanProcessFromQueue() {
    return Current().activeRequests_.size() < MaxSupportConnections && !Current().requestQueue_.empty();
}

void HTTPManager::RemoveFromQueue(const HTTPRequest& request) {
    std::erase_if(Current().requestQueue_, [&](const Request& queued) { return queued.get() == &request; });
}

void HTTPManager::AbortAll(bool allowCallbacks) {
    for (const Request& request : std::exchange(Current().activeRequests_, {})) {
        if (!allowCallbacks) request->Callback = nullptr;
        request->Abort();
        request->Dispose();
    }
}

void HTTPManager::Quit() {
    AbortAll(true);
    for (const Request& request : std::exchange(Current().requestQueue_, {})) request->Dispose();
}

HTTPManager::Request HTTPManager::GetRequestByTag(const std::string& requestTag) {
    // Untagged requests have the empty tag, so it must match none of them.
    if (requestTag.empty()) return nullptr;
    for (const auto* list : {&Current().activeRequests_, &Current().requestQueue_}) {
        const auto match = std::ranges::find(*list, requestTag, &HTTPRequest::RequestTag);
        if (match != list->end()) return *match;
    }
    return nullptr;
}

std::string HTTPManager::GetStatistics() {
    return fmt::format("max:{}\nactive: {}\nqueue:{}\n", MaxSupportConnections, Current().activeRequests_.size(),
                       Current().requestQueue_.size());
}
