/*
 * Exposes users, platforms and the social manager to Lua. BindSocial registers the user types,
 * then the platform types, then the manager that hands platforms out. Interface members are bound
 * once on IUser and IPlatformImpl, and the concrete classes name these as their base and add only
 * their own members. Scripts reach the manager through the SnsMgr field of GameApp.
 */
#include "client/services/lua_services.h"
#include "client/services/social/facebook_platform.h"
#include "client/services/social/sns_manager.h"
#include "client/shell/root/game_app.h"
#include "platform/script/binder.h"

using namespace SNS;

namespace {

// Lets a script chain calls on the user it has, where the operation's result would be a copy.
template <auto kOperation>
std::shared_ptr<FBUser> Chained(const std::shared_ptr<FBUser>& user, const std::string& argument) {
    // A null user is passed back as it came, without a call. Otherwise the script gets the same
    // shared object, so changes made by later calls in the chain land on the one user.
    if (user) (*user.*kOperation)(argument);
    return user;
}

void BindUsers(tf::LuaModule& lua) {
    // Two constructors, told apart by their arguments: none for a blank profile, or an id and a
    // name. Both fields are read-only afterwards.
    lua.Class<UserProfile>("SNS.UserProfile")
        .Constructor([] { return UserProfile(); })
        .Constructor([](const std::string& id, const std::string& name) {
            return UserProfile{id, name};
        })
        .ReadOnly("Id", &UserProfile::Id)
        .ReadOnly("Name", &UserProfile::Name);
    lua.Class<IUser>("SNS.IUser")
        .Property("UserId", &IUser::UserId)
        .Property("UserName", &IUser::UserName)
        .Property("FriendsInGame", &IUser::FriendsInGame)
        .Method("ParseFriends", &IUser::ParseFriends);
    // Id and Name can't be assigned from a script; Init and InitWithId are the bound ways to fill
    // a user. ParseFriends is bound on IUser.
    lua.Class<FBUser, IUser>("SNS.FBUser")
        .Constructor<>()
        .ReadOnly("Id", &FBUser::Id)
        .ReadOnly("Name", &FBUser::Name)
        .Property("IsFriendsLoaded", &FBUser::IsFriendsLoaded)
        .Property("FriendsInvitable", &FBUser::FriendsInvitable)
        .Method("Init", &Chained<&FBUser::Init>)
        .Method("InitWithId", &Chained<&FBUser::InitWithId>);
}

void BindPlatforms(tf::LuaModule& lua) {
    lua.Enum<Platform>("SNS.Platform");
    // Calls through these entries are virtual, so a script holding the interface reaches the
    // concrete platform's code.
    lua.Class<IPlatformImpl>("SNS.IPlatformImpl")
        .Property("User", &IPlatformImpl::User)
        .Property("IsLoginIn", &IPlatformImpl::IsLoginIn)
        .Property("IsInitialized", &IPlatformImpl::IsInitialized)
        .Property("IsCurrentPlatformSupported", &IPlatformImpl::IsCurrentPlatformSupported)
        .Method("Init", &IPlatformImpl::Init)
        .Method("AutoLogin", &IPlatformImpl::AutoLogin)
        .Method("Login", &IPlatformImpl::Login)
        .Method("Logout", &IPlatformImpl::Logout)
        .Method("Share", &IPlatformImpl::Share)
        .Method("LoadFriendsInGame", &IPlatformImpl::LoadFriendsInGame);
    // FetchPermissions and GetUserProfile are public in C++ but not bound here. Scripts set them
    // off indirectly, through Login or AutoLogin.
    lua.Class<FacebookPlatform, IPlatformImpl>("SNS.FacebookPlatform")
        .Method("GetUserAvatarURLById", &FacebookPlatform::GetUserAvatarURLById)
        .Method("SendAppRequest", &FacebookPlatform::SendAppRequest)
        .Method("ListAppRequests", &FacebookPlatform::ListAppRequests)
        .Method("DeleteAppRequest", &FacebookPlatform::DeleteAppRequest)
        .Method("TrackPurchaseEvent", &FacebookPlatform::TrackPurchaseEvent)
        .Method("CheckPublicPermissions", &FacebookPlatform::CheckPublicPermissions);
}

}  // namespace

void BindSocial(tf::LuaModule& lua) {
    BindUsers(lua);
    BindPlatforms(lua);
    lua.Class<SNSManager, tf::Component>("SNS.SNSManager")
        .Property("FacebookImpl", &SNSManager::FacebookImpl)
        .Property("AppleSignInImpl", &SNSManager::AppleSignInImpl)
        .Method("IsSupportAppleSignIn", &SNSManager::IsSupportAppleSignIn)
        .Method("GetPlatformImpl", &SNSManager::GetPlatformImpl)
        .Method("Login", &SNSManager::Login)
        .Method("Logout", &SNSManager::Logout)
        .Method("LoadFriends", &SNSManager::LoadFriends);
    // Read-only, so a script can use the manager but can't replace it.
    lua.Class<GameApp>("GameApp").ReadOnly("SnsMgr", &GameApp::SnsMgr);
}
