/*
 * Sends requests in two ways and wraps bodies for the game's servers. The Http calls end in Start,
 * which hands the options to Carry, a routine on the Http singleton that polls the request to its
 * end and gives the callback a code and a text. The HTTPHelper calls build an HTTPRequest, leave
 * it to the manager's queue and log how it went. Seal and Unseal pack and unpack game bodies for
 * both.
 */
#include "client/shell/http/http.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "client/shell/http/http_request.h"
#include "client/shell/log/log.h"
#include "client/shell/util/util.h"
#include "platform/base/text.h"
#include "platform/host/device.h"
#include "platform/scene/routine.h"

using enum Http::HttpResultCode;

namespace {

constexpr int kGetTimeout = 15;
constexpr int kLongTimeout = 30;
// The launch path reads small documents, the version check's answer and the manifest, whole into memory and then
// parsed, which takes many times their size: a reply, or an answer as decoded, that is longer fails.
constexpr size_t kLargestReply = size_t{4} << 20;
constexpr const char* kContentType = "Content-Type";
constexpr const char* kJson = "application/json";

std::string Seal(const std::string& data) {
    return nlohmann::json{{"payload", Util::GZipCompressString(data)}}.dump();
}

// Not the mirror of Seal: no "payload" key is looked for. The reply is the packed text itself,
// perhaps in quotes, so "abc" in quotes becomes bare abc before it is decoded. The limit is on the
// decoded size, since a short packed reply can unfold into a very long one.
std::string Unseal(const std::string& reply) {
    return Util::GZipDecompressString(tf::ReplaceAll(reply, "\"", ""), kLargestReply);
}

// Takes its arguments by value, so that they live in the routine's frame; references could dangle
// once Start has returned.
tf::Routine Carry(tf::WebRequest::Options options, Http::HttpResponseCallback callback) {
    const std::string verb = tf::ToLower(options.verb);
    tf::WebRequest request(std::move(options));
    co_await tf::Until([&] { return request.Poll(); });
    const std::string error = request.Error();
    LoggingFailure("[Http] " + verb + " callback exception: ", [&] {
        tf::CallCopy(callback, error.empty() ? Success : Failed, error.empty() ? request.Body() : error);
    });
    if (!error.empty()) Log::LogError("[Http] " + verb + " response error: " + error);
}

void Start(tf::WebRequest::Options options, Http::HttpResponseCallback callback) {
    options.largestBody = kLargestReply;
    // Here the callback runs inside the call, so a caller must have its own state ready before it
    // asks.
    if (!tf::Device::NetworkReachable()) {
        return tf::CallCopy(callback, NoInternet, "[Http] " + tf::ToLower(options.verb) + " internet unreachable");
    }
    Http::Instance().StartRoutine(Carry(std::move(options), std::move(callback)));
}

void StartGet(const Http::Text& url, int timeout, Http::HttpResponseCallback callback) {
    if (!url) return tf::CallCopy(callback, InternalError, "[Http] get url is null!");
    Start({.url = *url, .timeout = timeout}, std::move(callback));
}

void LogOutcome(HTTPRequest& request, const HTTPResponse* response) {
    if (!response) return tf::LogWarning("[HTTP] Request Aborted!");
    if (response->IsSuccess) return;
    if (request.IsDownloadFile()) {
        return tf::LogWarning(
            fmt::format("[HTTP] Request downloaded Successfully, but there has an error. Status Code: {0}",
                        response->ResponseCode));
    }
    tf::LogWarning(
        fmt::format("[HTTP] Request finished Successfully, but there has an error. Status Code: {0}-{1} Message: {2}",
                    response->ResponseCode, response->Message, response->DataAsText));
}

}  // namespace

void Http::Get(const Text& url, HttpResponseCallback callback) {
    StartGet(url, kGetTimeout, std::move(callback));
}

void Http::GetFile(const Text& url, HttpResponseCallback callback) {
    StartGet(url, kLongTimeout, std::move(callback));
}

void Http::Post(const Text& url, const Text& data, int timeout, HttpResponseCallback callback) {
    if (!url || !data) return tf::CallCopy(callback, InternalError, "[Http] post url or data is null!");
    // The values go by position, so they must keep the order of the fields in Options.
    Start({*url, "POST", Util::GetBytes(*data), {{kContentType, kJson}}, timeout}, std::move(callback));
}

// Null data is passed on as null, so that Post refuses it and Seal never sees it.
void Http::GamePost(const Text& url, const Text& data, int timeout, HttpResponseCallback callback) {
    Post(url, data ? Text(Seal(*data)) : std::nullopt, timeout,
         [callback = std::move(callback)](HttpResultCode code, const std::string& reply) {
             // The text of a failure is a plain message, not an envelope, so it goes through
             // undecoded.
             tf::CallCopy(callback, code, code == Success ? Unseal(reply) : reply);
         });
}

void HTTPHelper::GenericGet(const std::string& url) {
    std::make_shared<HTTPRequest>(url, HTTPMethods::Get, LogOutcome)->Send();
}

void HTTPHelper::GenericPost(const std::string& url, const std::string& body) {
    std::make_shared<HTTPRequest>(url, HTTPMethods::Post, body, LogOutcome)->Send();
}

void HTTPHelper::Post(const std::string& url, const std::string& data) {
    if (url.empty() || data.empty()) return;
    const auto onFinished = [](HTTPRequest& request, const HTTPResponse* response) {
        LogOutcome(request, response);
        // Decoded only for the error line that a bad reply gives.
        if (response && response->IsSuccess) Unseal(response->DataAsText);
    };
    // The time-out and the header are set before Send, which may start the request at once and
    // copy them.
    const auto request = std::make_shared<HTTPRequest>(url, HTTPMethods::Post, Seal(data), onFinished);
    request->TimeOut = kLongTimeout;
    request->SetRequestHeader(kContentType, kJson);
    request->Send();
}

void HTTPHelper::Download(const std::string& remoteUrl, const std::string& targetPath) {
    std::make_shared<HTTPRequest>(remoteUrl, targetPath, LogOutcome)->Send();
}

// The unit is chosen before rounding, so 1048575 gives "1024K", not "1M". Bytes and K are rounded
// to whole numbers, larger units to two decimals: 1572864 is divided twice to 1.5, scaled to 150
// and back, and gives "1.5M". Sizes past the last unit stay in PB.
std::string HTTPHelper::HumanReadableFilesize(double size, bool appendSizeSymbol) {
    constexpr const char* SizeSymbols[] = {"B", "K", "M", "GB", "TB", "PB"};
    size_t index = 0;
    for (; size >= 1024.0 && index + 1 < std::size(SizeSymbols); ++index) size /= 1024.0;
    const double scale = index <= 1 ? 1.0 : 100.0;
    return fmt::format("{0}{1}", std::nearbyint(size * scale) / scale, appendSizeSymbol ? SizeSymbols[index] : "");
}
