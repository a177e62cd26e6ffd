// The queue of the HTTP client: a few requests run at a time, polled once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/shell/http/http_request.h"
#include "platform/scene/world.h"

class HTTPManager final : public tf::System {
public:
    using Request = std::shared_ptr<HTTPRequest>;

    static constexpr size_t MaxSupportConnections = 5;

    static void Setup() { Current().isSetuped_ = true; }
    // Null before Setup.
    static Request SendRequest(const Request& request);
    // A request that has ended keeps its place until the poll after.
    static void OnUpdate();
    static bool CanProcessFromQueue();
    static void RemoveFromQueue(const HTTPRequest& request);
    static void AbortAll(bool allowCallbacks);
    // Aborts the active requests and drops the waiting ones without a callback.
    static void Quit();

    static Request GetRequestByTag(const std::string& requestTag);
    static bool HasRequest(const std::string& requestTag) { return GetRequestByTag(requestTag) != nullptr; }
    static std::string GetStatistics();

private:
    static HTTPManager& Current() { return tf::Use<HTTPManager>(); }

    std::vector<Request> activeRequests_;
    std::vector<Request> requestQueue_;
    bool isSetuped_ = false;
};

// Drives the queue from the root node.
class HTTPComponent final : public tf::Component {
private:
    void OnCreate() override { HTTPManager::Setup(); }
    void OnUpdate() override { HTTPManager::OnUpdate(); }
    void OnDestroy() override { HTTPManager::Quit(); }
};
