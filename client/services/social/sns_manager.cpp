/*
 * Builds the platform objects in OnCreate, keeps them in one map and forwards each request to the
 * entry for the given platform. Until OnCreate has run the map is empty, so a request made before
 * it is dropped and its callback never runs. Lookups go through GetPlatformImpl, whose null result
 * means that the platform is absent.
 */
#include "client/services/social/sns_manager.h"

#include "client/services/social/facebook_platform.h"

namespace SNS {
namespace {

constexpr Platform supportedPlatforms[] = {Platform::facebook};

}  // namespace

IPlatformImpl* SNSManager::GetPlatformImpl(Platform platform) const {
    const auto entry = platforms_.find(platform);
    return entry != platforms_.end() ? entry->second.get() : nullptr;
}

FacebookPlatform* SNSManager::FacebookImpl() const {
    return dynamic_cast<FacebookPlatform*>(GetPlatformImpl(Platform::facebook));
}

void SNSManager::Login(Platform platform, IPlatformImpl::AnswerWithError callback) {
    if (IPlatformImpl* impl = GetPlatformImpl(platform)) impl->Login(std::move(callback));
}

void SNSManager::Logout(Platform platform, const IPlatformImpl::Answer& callback) {
    if (IPlatformImpl* impl = GetPlatformImpl(platform)) impl->Logout(callback);
}

void SNSManager::LoadFriends(Platform platform, bool, IPlatformImpl::Answer callback) {
    if (IPlatformImpl* impl = GetPlatformImpl(platform)) impl->LoadFriendsInGame(std::move(callback));
}

void SNSManager::OnCreate() {
    for (const Platform platform : supportedPlatforms) {
        if (platform == Platform::facebook) {
            // The object is in the map before Init runs, so a lookup made during Init already
            // finds it.
            platforms_.emplace(platform, std::make_unique<FacebookPlatform>()).first->second->Init();
        } else if (platform != Platform::apple) {
            tf::LogError("[SNS] unsurpport platform: " + std::string(tf::NameOf(platform)));
        }
    }
}

}  // namespace SNS
