// What the game uses of the client libraries of outside services. These stand-ins only remember what they were told.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/phone/social_network.h"

namespace tf {

class LocalNotifications {
public:
    struct Notice {
        int64_t delayMilliseconds = 0;
        std::string title;
        std::string text;
        std::array<uint8_t, 4> background{};  // RGBA
        bool sound = false;
        bool vibration = false;
        bool lights = false;
        std::string bigIcon;
        std::optional<std::string> soundName;
        std::string channel;
        std::vector<std::string> actions;
    };

    // Replaces the pending notice of that id.
    void Schedule(int id, Notice notice) { pending.insert_or_assign(id, std::move(notice)); }
    void Cancel(int id) { pending.erase(id); }

    std::map<int, Notice> pending;
};

class HelpDesk {
public:
    // The node that gets the message "OnAIHelpInitialized".
    void RegisterReceiver(std::string node) { receiver_ = std::move(node); }
    void Initialize(const std::string& appKey, const std::string& domain, const std::string& appId);
    void ShowHelp(const std::string& playerName, const std::string& playerUid, const std::string& serverId,
                  const std::string& conversationFlag);
    void ShowFaqs(const std::vector<std::string>& tags, bool contact, bool conversation, bool directConversation);
    void ShowConversation(const std::string& uid);

    std::string appName;
    std::string userId;
    std::string screen;  // the one opened last, with its arguments

private:
    void Open(std::string description);

    std::string receiver_;
};

class AttributionTracker {
public:
    enum class LogLevel { Error, Info };

    struct Configuration {
        std::string appToken;
        bool testEnvironment = false;
        LogLevel logLevel = LogLevel::Info;
        bool sendInBackground = false;
        bool eventBuffering = false;
        bool launchDeferredDeepLinks = true;
    };

    void Start(Configuration configuration) { started = std::move(configuration); }

    std::optional<Configuration> started;
};

struct ServiceLibraries {
    // Phone::Reset makes them anew.
    static ServiceLibraries& Current();

    SocialNetwork social;
    LocalNotifications notifications;
    HelpDesk helpDesk;
    AttributionTracker tracker;
};

}  // namespace tf
