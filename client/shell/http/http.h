// Requests that run in a routine of their own, without a queue, and the envelope that the game's servers expect.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/shell/singleton/singleton.h"
#include "platform/base/enum_names.h"

class Http final : public SingletonComponent<Http> {
public:
    enum class HttpResultCode : int32_t { Success, Canceled, Failed, NoInternet = 4, InternalError };

    using Text = std::optional<std::string>;
    // Called once: with the reply on success, otherwise with what went wrong.
    using HttpResponseCallback = std::function<void(HttpResultCode, const std::string&)>;

    static void Get(const Text& url, HttpResponseCallback callback);
    // The same, with a longer time-out.
    static void GetFile(const Text& url, HttpResponseCallback callback);
    static void Post(const Text& url, const Text& data, int timeout, HttpResponseCallback callback);
    // In the game envelope. A reply that cannot be decoded is a success with the empty text.
    static void GamePost(const Text& url, const Text& data, int timeout, HttpResponseCallback callback);
};

constexpr auto NamesOf(Http::HttpResultCode) {
    using enum Http::HttpResultCode;
    return std::to_array<tf::EnumName<Http::HttpResultCode>>({{"Success", Success},
                                                              {"Canceled", Canceled},
                                                              {"Failed", Failed},
                                                              {"NoInternet", NoInternet},
                                                              {"InternalError", InternalError}});
}

// Requests through the queued client whose outcome is only logged.
class HTTPHelper {
public:
    static void GenericGet(const std::string& url);
    static void GenericPost(const std::string& url, const std::string& body);
    // In the game envelope.
    static void Post(const std::string& url, const std::string& data);
    // Meant to do nothing.
    static void Head(const std::string& /*url*/) {}
    static void Download(const std::string& remoteUrl, const std::string& targetPath);

    // Such as "1023B", "2K" and "1.5M".
    static std::string HumanReadableFilesize(double size, bool appendSizeSymbol);
};
