// The logged-in user of a social network, and their friends.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace SNS {

struct UserProfile {
    std::string Id;
    std::string Name;
};

// The operations that take `data` throw when it is not the JSON they expect.
class IUser {
public:
    virtual ~IUser() = default;

    virtual const std::string& UserId() const = 0;
    virtual const std::string& UserName() const = 0;
    virtual const std::vector<UserProfile>& FriendsInGame() const = 0;
    // Takes the name from a profile, if it is this user's.
    virtual IUser& Init(const std::string& data) = 0;
    virtual void ParseFriends(const std::string& data, bool invitable) = 0;
};

class FBUser final : public UserProfile, public IUser {
public:
    struct Parser {
        static UserProfile ParseProfile(const std::string& json);
        // Nothing when the answer has no "data".
        static std::optional<std::vector<UserProfile>> ParseProfiles(const std::string& json);
    };

    const std::string& UserId() const override { return Id; }
    const std::string& UserName() const override { return Name; }
    const std::vector<UserProfile>& FriendsInGame() const override { return friendsInGame_; }
    // The network no longer tells who they are.
    std::vector<UserProfile> FriendsInvitable() const { return {}; }
    bool IsFriendsLoaded() const { return isFriendsLoaded_; }

    FBUser& Init(const std::string& data) override;
    FBUser& InitWithId(const std::string& id);
    void ParseFriends(const std::string& data, bool invitable) override;

private:
    std::vector<UserProfile> friendsInGame_;
    bool isFriendsLoaded_ = false;
};

}  // namespace SNS
