// What the game uses of a social network's client library. This stand-in answers from the settings, in a later frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf {

class SocialNetwork {
public:
    struct Result {
        std::optional<std::string> error;
        std::string raw;
        bool cancelled = false;
        std::string postId;
    };

    struct AccessToken {
        std::string userId;
        std::string permissions;  // separated by commas
    };

    struct Link {
        std::string contentUrl;
        std::string title;
        std::string description;
        std::string photoUrl;
    };

    struct AppRequest {
        std::string message;
        std::vector<std::string> recipients;
        std::string data;
        std::string title;
    };

    enum class Method { Get, Delete };

    // A library may also answer with no result at all.
    using Callback = std::function<void(const std::optional<Result>&)>;

    void Initialize(std::function<void()> onComplete, std::function<void(bool)> onGameShown);
    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return token_.has_value(); }
    const std::optional<AccessToken>& Token() const { return token_; }

    // For read and publish permissions alike.
    void LogIn(const std::vector<std::string>& permissions, Callback callback);
    void LogOut() { token_.reset(); }
    void ShareLink(const Link& link, Callback callback);
    void SendAppRequest(const AppRequest& request, Callback callback);
    void Query(const std::string& query, Method method, Callback callback);

    // The latest requests, a line each, for tests.
    std::vector<std::string> requests;

private:
    void Record(std::string request);
    Result IfLoggedIn(Result result) const;

    bool initialized_ = false;
    std::optional<AccessToken> token_;
    std::function<void(bool)> onGameShown_;
};

}  // namespace tf
