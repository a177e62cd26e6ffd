// One HTTP or HTTPS request that makes progress when it is polled. Certificates are checked.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

class WebRequest;

// Takes the body of a reply in place of memory. It never sees that of an error status, and an exception in a hook
// ends the request with a network error.
class ResponseHandler {
public:
    virtual ~ResponseHandler() = default;

    // Before the first data, once the status and headers are known.
    virtual void Begin(const WebRequest& request) = 0;
    virtual void ReceiveContentLength(int64_t length) = 0;
    // False stops the transfer.
    virtual bool ReceiveData(std::string_view bytes) = 0;
    virtual void CompleteContent() = 0;
    virtual float GetProgress() const = 0;
};

// Destroying it aborts it.
class WebRequest {
public:
    using Headers = std::map<std::string, std::string>;

    // What a reply held in memory may hold unless a request says less.
    static constexpr size_t kLargestBody = size_t{64} << 20;

    struct Options {
        std::string url;
        std::string verb = "GET";
        std::optional<std::string> body;
        Headers headers;
        // Real seconds: for the whole request, or with a handler for any stretch in which nothing arrives.
        int timeout = 60;
        ResponseHandler* handler = nullptr;  // must outlive the request
        // A reply held in memory that grows past it fails, as does an error page that a handler is spared.
        size_t largestBody = kLargestBody;
        // A file of certificates to trust in place of the system's authorities, for servers of tests.
        std::string authorities;
    };

    explicit WebRequest(Options options);
    ~WebRequest();

    // Call it once a frame; it takes a few milliseconds at most. Called more often, it waits for data until a frame's
    // time has passed. Answers whether the request is done.
    bool Poll();
    void Abort();

    bool IsNetworkError() const { return !networkError_.empty(); }
    bool IsHttpError() const { return ResponseCode() >= 300; }
    // Empty when there was none.
    std::string Error() const;

    // 0 before the reply has begun.
    int64_t ResponseCode() const;
    // By lower-case name.
    const Headers& ResponseHeaders() const { return responseHeaders_; }
    const std::string& Body() const { return body_; }
    uint64_t ReceivedBytes() const { return receivedBytes_; }
    float Progress() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Transfer;

    void Configure();
    bool HasStalled() const;
    void TakeHeader(std::string_view line);
    bool TakeData(std::string_view bytes);
    bool BeginHandler();
    int64_t ContentLength() const;
    void Finish(int result);

    Options options_;
    std::unique_ptr<Transfer> transfer_;
    Headers responseHeaders_;
    std::string body_;
    std::string networkError_;
    Clock::time_point nextPoll_;
    Clock::time_point lastArrival_ = Clock::now();
    uint64_t receivedBytes_ = 0;
    bool handlerBegun_ = false;
    bool done_ = false;
};

}  // namespace tf
