/*
 * Takes one request from Send to its callback. The manager calls StartProcess when there is a
 * place, then HandleProgress at each poll, until Finish, GiveUp or Abort sets an end state and
 * calls back. A plain request holds its reply in memory; a download writes through handler_ and
 * asks for the bytes after those already stored. web_ is given a bare pointer to handler_, so it
 * has to be released first.
 */
#include "client/shell/http/http_request.h"

#include <fmt/core.h>

#include "client/shell/http/http_manager.h"
#include "client/shell/log/log.h"
#include "platform/base/event.h"
#include "platform/base/text.h"
#include "platform/host/settings.h"

using enum HTTPRequestStates;

namespace {

// Indexed by HTTPMethods, so the order must match that enum.
constexpr const char* MethodNames[] = {"GET", "HEAD", "POST"};
constexpr int kRangeNotSatisfiable = 416;
// A slow but steady phone network still brings a few megabytes in ten minutes.
constexpr double kGraceSeconds = 60.0;
constexpr double kLeastBytesPerSecond = 4096.0;

}  // namespace

void HTTPResponse::ProcessResponse(const tf::WebRequest& request) {
    ResponseCode = request.ResponseCode();
    DataAsText = request.Body();
    if (request.IsNetworkError()) {
        Message = fmt::format("HTTPResponse network error. Code:{0} message:{1}", ResponseCode, request.Error());
    }
    if (request.IsHttpError()) Message = fmt::format("HTTPResponse http error. Code:{0}", ResponseCode);
    IsSuccess = Message.empty();
    IsSystemOrNetworkError = !IsSuccess;
}

HTTPRequest::HTTPRequest(std::string url, Text postData)
    : HTTPRequest(std::move(url), HTTPMethods::Post, std::move(postData), nullptr) {}

HTTPRequest::HTTPRequest(std::string url, HTTPMethods methodType, OnRequestFinishedDelegate callback)
    : HTTPRequest(std::move(url), methodType, std::nullopt, std::move(callback)) {}

HTTPRequest::HTTPRequest(std::string url, HTTPMethods methodType, Text postData, OnRequestFinishedDelegate callback)
    : HTTPRequest(std::move(url), methodType, std::move(postData), "", std::move(callback)) {}

HTTPRequest::HTTPRequest(std::string url, std::string downloadFilePath, OnRequestFinishedDelegate callback)
    : HTTPRequest(std::move(url), HTTPMethods::Get, std::nullopt, std::move(downloadFilePath), std::move(callback)) {}

HTTPRequest::HTTPRequest(std::string url, HTTPMethods methodType, Text postData, std::string downloadFilePath,
                         OnRequestFinishedDelegate callback)
    : MethodType(methodType),
      PostData(std::move(postData)),
      Url(std::move(url)),
      Callback(std::move(callback)),
      DownloadFilePath(std::move(downloadFilePath)) {}

void HTTPRequest::Send() {
    HTTPManager::SendRequest(shared_from_this());
}

void HTTPRequest::Abort() {
    if (State == Initial) return;
    if (HasEnded()) {
        return Log::LogWarning(fmt::format("HTTPRequestAbort - Already in a state({0}) where no Abort required!",
                                           State == Finished ? "Finished" : "Aborted"));
    }
    // The queue may hold the last reference, and the next line drops it.
    const auto self = shared_from_this();
    HTTPManager::RemoveFromQueue(*this);
    Response.reset();
    // Set before the callback, so that a second Abort from there stops at HasEnded and a
    // HandleProgress that is still running does not finish the request again.
    State = Aborted;
    if (web_) web_->Abort();
    if (handler_) handler_->OnDispose();
    CallCallback();
}

void HTTPRequest::Dispose() {
    web_.reset();
    handler_.reset();
    Callback = nullptr;
    OnProgress = nullptr;
}

HTTPRequest& HTTPRequest::Unique(std::string requestTag) {
    RequestTag = std::move(requestTag);
    return *this;
}

void HTTPRequest::AddRequestHeader(const std::string& name, const std::string& value) {
    // A header with an empty value counts as missing and is overwritten.
    if (!HasRequestHeader(name)) SetRequestHeader(name, value);
}

std::string HTTPRequest::GetRequestHeaderValue(const std::string& name) const {
    return headers_.contains(name) ? headers_.at(name) : "";
}

void HTTPRequest::SetRangeHeader(int64_t firstBytePos) {
    SetRequestHeader("Range", fmt::format("bytes={0}-", firstBytePos));
}

void HTTPRequest::SetRangeHeader(int64_t firstBytePos, int64_t lastBytePos) {
    // Both ends are included, so 0 and 99 ask for 100 bytes.
    SetRequestHeader("Range", fmt::format("bytes={0}-{1}", firstBytePos, lastBytePos));
}

HTTPRequest::Text HTTPRequest::GetResponseHeader(const std::string& name) const {
    const std::string key = tf::ToLower(name);
    return web_ && web_->ResponseHeaders().contains(key) ? Text(web_->ResponseHeaders().at(key)) : std::nullopt;
}

std::optional<tf::WebRequest::Headers> HTTPRequest::GetResponseHeaders() const {
    return web_ ? std::optional(web_->ResponseHeaders()) : std::nullopt;
}

void HTTPRequest::StartProcess() {
    // A path that ends in a slash names no file. The request ends inside StartProcess, and its
    // callback gets no response, as after an abort.
    if (DownloadFilePath.ends_with('/')) {
        Log::LogWarning("HTTPRequest start process download with invalid filepath. Aborted");
        State = Aborted;
        return CallCallback();
    }
    State = Processing;
    Response.emplace();
    if (IsDownloadFile()) return StartDownload();
    if (!RawData) RawData = PostData;
    web_ =
        std::make_unique<tf::WebRequest>(tf::WebRequest::Options{.url = Url,
                                                                 .verb = MethodNames[static_cast<size_t>(MethodType)],
                                                                 .body = RawData,
                                                                 .headers = headers_,
                                                                 .timeout = TimeOut,
                                                                 .largestBody = largestReply});
}

void HTTPRequest::StartDownload() {
    // Room for the excess is kept free at the top, so that the sum below cannot overflow. An
    // expected 100 MiB gives a limit of 116 MiB, a negative size counts as zero and gives 16 MiB,
    // and with no size the limit is INT64_MAX.
    const int64_t largest = std::clamp(expectedLength.value_or(INT64_MAX), int64_t{0}, INT64_MAX - kToleratedExcess);
    try {
        handler_ = std::make_unique<DownloadFileHandler>(DownloadFilePath, largest + kToleratedExcess);
    } catch (const std::exception& error) {
        // The next poll reports it, as it would any other failed download.
        Response = {.IsSystemOrNetworkError = true, .Message = error.what()};
        return;
    }
    SetRangeHeader(handler_->DownloadedLength());
    // Counted from here, so time spent in the queue does not use up the deadline.
    startTime_ = std::chrono::steady_clock::now();
    storedAtStart_ = handler_->DownloadedLength();
    web_ = std::make_unique<tf::WebRequest>(tf::WebRequest::Options{.url = Url,
                                                                    .headers = headers_,
                                                                    .timeout = TimeOut,
                                                                    .handler = handler_.get(),
                                                                    .largestBody = kLargestErrorPage});
}

void HTTPRequest::HandleProgress() {
    // Without web_ the download could not be set up, and the Response that StartDownload left is
    // final.
    const bool done = !web_ || web_->Poll();
    // Reported before the end too, since a small file arrives within one poll.
    if (DownloadedBytes() > 0 && DownloadedProgress() != lastDownloadedProgress_ && !web_->IsHttpError()) {
        lastDownloadedProgress_ = DownloadedProgress();
        const uint64_t bytes = handler_ ? DownloadedContentLength() : DownloadedBytes();
        tf::Guarded("a progress report", [&] { tf::CallCopy(OnProgress, *this, lastDownloadedProgress_, bytes); });
    }
    // A progress callback may have aborted the request, so the state is checked again; otherwise
    // its callback would be called twice. The end is handled first, so that a download that is
    // done in this poll is not given up as too slow.
    if (done && State == Processing) return Finish();
    if (State == Processing && IsPastDeadline()) GiveUp();
}

// Measured by what has come rather than by what the server claims, so that no claim of size buys a trickle more time.
bool HTTPRequest::IsPastDeadline() const {
    if (!handler_) return false;
    const int64_t arrived = std::max(handler_->DownloadedLength() - storedAtStart_, int64_t{0});
    // The floor of 1 guards the division below against a setting of zero or less.
    const double rate = std::max(tf::Settings::Number("downloadLeastBytesPerSecond", kLeastBytesPerSecond), 1.0);
    // With the defaults, 4096000 bytes earn 1000 seconds on top of the 60, so 1060 in all.
    const double allowed =
        tf::Settings::Number("downloadGraceSeconds", kGraceSeconds) + static_cast<double>(arrived) / rate;
    return std::chrono::steady_clock::now() - startTime_ > std::chrono::duration<double>(allowed);
}

// As a failed download, so that what came stays for the next attempt.
void HTTPRequest::GiveUp() {
    Log::LogWarning("[HTTP] download too slow, given up: " + Url);
    State = Finished;
    Response = {.IsSystemOrNetworkError = true,
                .Message = "HTTPResponse network error. Code:0 message:the download ran past its deadline"};
    // Released before the handler is closed, so that no more data reaches it.
    web_.reset();
    handler_->OnDispose();
    CallCallback();
}

void HTTPRequest::Finish() {
    State = Finished;
    if (web_) Response->ProcessResponse(*web_);
    // Status 416 means that the server has nothing from the asked position on. Keeping what is
    // stored would lead to the same range and the same refusal, so it is discarded and the next
    // attempt can start from nothing.
    if (handler_) Response->ResponseCode == kRangeNotSatisfiable ? handler_->Discard() : handler_->OnDispose();
    CallCallback();
}

void HTTPRequest::CallCallback() {
    try {
        tf::CallCopy(Callback, *this, Response ? &*Response : nullptr);
    } catch (const std::exception& error) {
        // Swallowed here, so that one failing callback does not stop the manager's loop over the
        // other requests.
        Log::LogWarning(std::string("HTTPRequest CallCallback") + error.what());
    }
}
