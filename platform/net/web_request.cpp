/*
 * Runs one HTTP transfer through libcurl's multi interface, a slice at a time, on the thread that
 * polls it. The constructor sets the options and joins the easy handle to the multi one; bytes
 * then move inside Poll, where curl calls back into TakeHeader and TakeData with this object as
 * its user pointer. Data goes to the handler or, without one or on an error status, into the body
 * held in memory. Completion, failure and a stall end in Finish, while Abort sets the same done
 * flag without it; after either, Poll returns true at once.
 */
#include "platform/net/web_request.h"

#include <chrono>
#include <utility>

#include <curl/curl.h>

#include "platform/base/text.h"

namespace tf {
namespace {

constexpr long kReceiveBufferBytes = 262144;
constexpr long kMostRedirects = 10;
constexpr std::chrono::milliseconds kLongestPoll(4);
// A little under a frame, so that a game running in real time never waits.
constexpr std::chrono::milliseconds kPollInterval(14);

// Escapes spaces and bytes beyond ASCII in the path. A text that is no URL stays, for the transfer to refuse.
std::string Escaped(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    char* text = nullptr;
    // With these flags a path such as /a b comes back as /a%20b.
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
        return url;
    }
    // The string is built from curl's text before the temporary owner frees that text at the end
    // of the statement.
    return std::unique_ptr<char, decltype(&curl_free)>(text, &curl_free).get();
}

}  // namespace

// Owns the curl handles. The easy handle leaves the multi one before either is cleaned up, and the
// header list goes last, because curl uses it without copying it.
struct WebRequest::Transfer {
    ~Transfer() {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
};

WebRequest::WebRequest(Options options) : options_(std::move(options)), transfer_(std::make_unique<Transfer>()) {
    Configure();
    curl_multi_add_handle(transfer_->multi, transfer_->easy);
}

// Defined here because Transfer is complete only in this file.
WebRequest::~WebRequest() = default;

// Must run before the first transfer step. Curl keeps `this` and a pointer into options_.body, so
// both must stay in place while the transfer lives.
void WebRequest::Configure() {
    // The setter is variadic and converts nothing, so each number must already have the type that
    // its option expects, mostly long. Curl copies string options, so temporaries will do for
    // those.
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(transfer_->easy, option, value); };
    set(CURLOPT_URL, Escaped(options_.url).c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // What came over HTTPS may be relied on where the rest would not be, so a redirect never leaves it.
    const bool sealed = ToLower(std::string_view(options_.url).substr(0, 6)) == "https:";
    set(CURLOPT_REDIR_PROTOCOLS_STR, sealed ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    // Or a request that ends while its host is still being looked up would hold the frame until the answer comes.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    if (!options_.authorities.empty()) set(CURLOPT_CAINFO, options_.authorities.c_str());

    // Widened from int for the variadic call. With a handler the total time is left unlimited, and
    // HasStalled watches for silence instead.
    const long timeout = options_.timeout;
    if (!options_.handler) set(CURLOPT_TIMEOUT, timeout);
    set(CURLOPT_CONNECTTIMEOUT, timeout);

    if (options_.verb == "HEAD") set(CURLOPT_NOBODY, 1L);
    if (options_.verb == "POST") {
        // A POST without a body gets an empty one, since a null pointer would make curl ask a read
        // callback for the data.
        if (!options_.body) options_.body.emplace();
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body->size()));
        set(CURLOPT_POSTFIELDS, options_.body->data());
    }
    for (const auto& [name, value] : options_.headers) {
        transfer_->headers =
            curl_slist_append(transfer_->headers, std::string(name).append(": ").append(value).c_str());
    }
    set(CURLOPT_HTTPHEADER, transfer_->headers);

    set(CURLOPT_HEADERDATA, this);
    set(
        CURLOPT_HEADERFUNCTION, +[](char* line, size_t, size_t size, void* self) {
            static_cast<WebRequest*>(self)->TakeHeader({line, size});
            return size;
        });
    set(CURLOPT_WRITEDATA, this);
    set(
        CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t size, void* self) -> size_t {
            return static_cast<WebRequest*>(self)->TakeData({bytes, size}) ? size : 0;
        });
}

// Waits out what is left of the interval, then works until the socket is quiet, the transfer ends
// or about 4 ms have passed. Called 5 ms after the last poll ended, it first waits up to 9 ms, or
// less if data arrives. The first call does not wait, as nextPoll_ starts at the clock's epoch.
bool WebRequest::Poll() {
    if (done_) return true;
    // Frames that take no time, as in a headless run, are held to about their real length while the network is silent.
    const auto early = std::chrono::ceil<std::chrono::milliseconds>(nextPoll_ - Clock::now()).count();
    if (early > 0) curl_multi_poll(transfer_->multi, nullptr, 0, static_cast<int>(early), nullptr);

    const auto deadline = Clock::now() + kLongestPoll;
    int ready = 0;
    do {
        int count = 0;
        curl_multi_perform(transfer_->multi, &count);
        // This is where curl tells that the transfer has ended, well or badly; `count` is merely
        // overwritten here.
        if (const CURLMsg* ended = curl_multi_info_read(transfer_->multi, &count)) {
            Finish(ended->data.result);
            break;
        }
        curl_multi_poll(transfer_->multi, nullptr, 0, /*timeout_ms=*/0, &ready);
    } while (ready > 0 && Clock::now() < deadline);
    if (!done_ && HasStalled()) {
        // Taken out first, so that curl does no more work on a transfer already declared dead.
        curl_multi_remove_handle(transfer_->multi, transfer_->easy);
        Finish(CURLE_OPERATION_TIMEDOUT);
    }
    nextPoll_ = Clock::now() + kPollInterval;
    return done_;
}

// The library's own limit on speed goes by an average that it samples, and can end a download that is getting data.
bool WebRequest::HasStalled() const {
    // The arrival time starts at construction, so connecting counts as silence too. A timeout of 0
    // or less turns the check off.
    return options_.handler && options_.timeout > 0 &&
           Clock::now() - lastArrival_ > std::chrono::seconds(options_.timeout);
}

void WebRequest::Abort() {
    // Does nothing once the request is done, so a finished result keeps its error text. The
    // handler's CompleteContent is not called.
    if (std::exchange(done_, true)) return;
    networkError_ = "Request aborted";
    curl_multi_remove_handle(transfer_->multi, transfer_->easy);
}

std::string WebRequest::Error() const {
    // A network error wins over the status; when there is neither, this returns the empty text.
    if (IsNetworkError() || !IsHttpError()) return networkError_;
    return "HTTP status " + std::to_string(ResponseCode());
}

int64_t WebRequest::ResponseCode() const {
    long code = 0;
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

int64_t WebRequest::ContentLength() const {
    // Stays -1 while the length is unknown, which Progress shows as 0 and BeginHandler does not
    // pass on.
    curl_off_t length = -1;
    curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
}

float WebRequest::Progress() const {
    if (options_.handler) return options_.handler->GetProgress();
    if (done_) return 1.0f;
    return ContentLength() > 0 ? static_cast<float>(receivedBytes_) / static_cast<float>(ContentLength()) : 0.0f;
}

void WebRequest::TakeHeader(std::string_view line) {
    lastArrival_ = Clock::now();
    // A redirect brings a second set.
    if (line.starts_with("HTTP/")) responseHeaders_.clear();
    // Split at the first colon, so a value may hold more of them. The status line and the blank
    // last line normally have none and are skipped; a repeated name keeps its last value.
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        responseHeaders_[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
}

bool WebRequest::TakeData(std::string_view bytes) {
    lastArrival_ = Clock::now();
    receivedBytes_ += bytes.size();
    // Exceptions are caught here because they must not unwind through curl's C code. False makes
    // the write callback return 0, which curl treats as a failed write.
    try {
        if (BeginHandler()) return bytes.empty() || options_.handler->ReceiveData(bytes);
        // The subtraction cannot wrap, as body_ grows only through this check. With a limit of 100
        // and 90 held, 10 more bytes fit and 11 fail.
        if (bytes.size() <= options_.largestBody - body_.size()) {
            body_ += bytes;
            return true;
        }
        networkError_ = "the reply is too large";
    } catch (const std::exception& error) {
        networkError_ = error.what();
    }
    return false;
}

bool WebRequest::BeginHandler() {
    if (!options_.handler || IsHttpError()) return false;
    // Marked before the hooks run, so Begin is called once even if it throws.
    if (std::exchange(handlerBegun_, true)) return true;
    options_.handler->Begin(*this);
    if (ContentLength() >= 0) options_.handler->ReceiveContentLength(ContentLength());
    return true;
}

void WebRequest::Finish(int result) {
    done_ = true;
    if (result != CURLE_OK) {
        // A text set by TakeData says more than curl's general write error, so it is kept.
        if (networkError_.empty()) networkError_ = curl_easy_strerror(static_cast<CURLcode>(result));
        return;
    }
    try {
        // A reply without any body has not begun its handler yet, so Begin still comes before
        // CompleteContent.
        if (BeginHandler()) options_.handler->CompleteContent();
    } catch (const std::exception& error) {
        networkError_ = error.what();
    }
}

}  // namespace tf
