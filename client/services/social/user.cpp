/*
 * Turns JSON from the network into a user's name and friends list. InitWithId sets whose data is
 * expected; Init then accepts a name only from a profile with that id, and ParseFriends replaces
 * the whole list.
 */
#include "client/services/social/user.h"

#include <stdexcept>

#include "platform/base/json.h"

namespace SNS {
namespace {

UserProfile ProfileOf(const tf::Json& json) {
    // A missing key gives an empty text instead of an error.
    const auto text = [&](const char* key) { return json.Find(key) ? json[key].AsString() : ""; };
    return {text("id"), text("name")};
}

}  // namespace

UserProfile FBUser::Parser::ParseProfile(const std::string& json) {
    return ProfileOf(tf::Json::Parse(json, "the profile"));
}

std::optional<std::vector<UserProfile>> FBUser::Parser::ParseProfiles(const std::string& json) {
    const std::optional<tf::Json> data = tf::Json::Parse(json, "the friends").Find("data");
    // A missing "data" is told apart from an empty one, which gives an empty list.
    if (!data) return std::nullopt;
    std::vector<UserProfile> profiles;
    for (const tf::Json& item : data->Items()) profiles.push_back(ProfileOf(item));
    return profiles;
}

FBUser& FBUser::Init(const std::string& data) {
    const UserProfile profile = Parser::ParseProfile(data);
    if (profile.Id == Id) Name = profile.Name;
    return *this;
}

FBUser& FBUser::InitWithId(const std::string& id) {
    Id = id;
    Name.clear();
    return *this;
}

void FBUser::ParseFriends(const std::string& data, bool invitable) {
    if (invitable) return;
    std::optional<std::vector<UserProfile>> friends = Parser::ParseProfiles(data);
    if (!friends) throw std::runtime_error("the friends: \"data\" is missing");
    // Reached only after the whole answer is parsed, so a failure keeps the old list.
    friendsInGame_ = std::move(*friends);
    isFriendsLoaded_ = true;
}

}  // namespace SNS
