// Login, profile, friends, app requests and link sharing, through the social network's client library.
#pragma once

#include <vector>

#include "client/services/social/platform_impl.h"
#include "platform/host/phone/social_network.h"

namespace SNS {

class FacebookPlatform final : public IPlatformImpl {
public:
    using Success = std::function<void()>;
    using WithText = std::function<void(const std::string&)>;

    std::shared_ptr<IUser> User() const override { return user_; }
    bool IsLoginIn() const override;
    bool IsInitialized() const override;
    bool IsCurrentPlatformSupported() const override { return true; }

    void Init() override;
    void AutoLogin() override;
    void Login(AnswerWithError callback) override;
    void Logout(const Answer& callback) override;
    void Share(const std::string& contentUrl, const std::string& title, const std::string& content,
               const std::string& imageUrl, AnswerWithError callback) override;
    void LoadFriendsInGame(Answer callback) override;

    // On the host that the setting "socialGraphHost" names.
    std::string GetUserAvatarURLById(const std::string& id) const;
    void SendAppRequest(const std::string& msg, const std::vector<std::string>& to, const std::string& title,
                        const std::string& data, const Success& success, const WithText& fail);
    // `success` gets the raw answer.
    void ListAppRequests(const WithText& success, const WithText& fail);
    void DeleteAppRequest(const std::string& requestId, const Success& success, const Success& fail);
    void TrackPurchaseEvent() {}
    // Asks for the permission to publish, unless the token has it.
    void CheckPublicPermissions(const Success& success, const WithText& fail);

    void FetchPermissions(const Success& success, const WithText& fail);
    void GetUserProfile(const Success& success, const WithText& fail);

private:
    using Reply = std::optional<tf::SocialNetwork::Result>;

    // The library may answer after this platform is gone.
    tf::SocialNetwork::Callback WhileAlive(tf::SocialNetwork::Callback handler);
    void Get(const std::string& query, tf::SocialNetwork::Callback handler);
    void BecomeTokenUser();
    void OnLogin(const Reply& reply);
    void OnProfile(const Reply& reply, const Success& success, const WithText& fail);
    bool TakeFriends(const Reply& reply);

    std::shared_ptr<FBUser> user_;
    bool isInternalLoginIn_ = false;
    std::vector<std::string> permissions_;
    AnswerWithError loginCallback_;
    AnswerWithError shareCallback_;
    Answer friendsInGameLoadedCallback_;
};

}  // namespace SNS
