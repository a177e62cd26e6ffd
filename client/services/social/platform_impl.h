// One social platform, as the SNSManager sees it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/services/bridge.h"
#include "client/services/social/user.h"

namespace SNS {

// Any callback may be empty. Of each kind one can be pending: a second request replaces the first one's.
class IPlatformImpl : public tf::Object {
public:
    using Answer = std::function<void(bool)>;
    using AnswerWithError = std::function<void(bool, const OptionalText&)>;

    virtual std::shared_ptr<IUser> User() const = 0;
    virtual bool IsLoginIn() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsCurrentPlatformSupported() const = 0;

    virtual void Init() = 0;
    virtual void AutoLogin() = 0;
    virtual void Login(AnswerWithError callback) = 0;
    virtual void Logout(const Answer& callback) = 0;
    virtual void Share(const std::string& contentUrl, const std::string& title, const std::string& content,
                       const std::string& imageUrl, AnswerWithError callback) = 0;
    virtual void LoadFriendsInGame(Answer callback) = 0;
};

}  // namespace SNS
