// Holds the social platforms that this build supports.
#pragma once

#include <map>
#include <memory>

#include "client/services/social/platform_impl.h"
#include "platform/base/enum_names.h"
#include "platform/scene/component.h"

namespace SNS {

class FacebookPlatform;

enum class Platform : int32_t { facebook, apple };

constexpr auto NamesOf(Platform) {
    return std::to_array<tf::EnumName<Platform>>({{"facebook", Platform::facebook}, {"apple", Platform::apple}});
}

class SNSManager final : public tf::Component {
public:
    // Null for a platform that is not supported.
    IPlatformImpl* GetPlatformImpl(Platform platform) const;
    FacebookPlatform* FacebookImpl() const;
    IPlatformImpl* AppleSignInImpl() const { return nullptr; }
    bool IsSupportAppleSignIn() const { return false; }

    // For a platform that is not supported these do nothing, and never call back.
    void Login(Platform platform, IPlatformImpl::AnswerWithError callback);
    void Logout(Platform platform, const IPlatformImpl::Answer& callback);
    void LoadFriends(Platform platform, bool /*available*/, IPlatformImpl::Answer callback);

private:
    void OnCreate() override;

    std::map<Platform, std::unique_ptr<IPlatformImpl>> platforms_;
};

}  // namespace SNS
