// The help desk: initialised when the component is created, then opened by the scripts.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

class AIHelp final : public tf::Component {
public:
    struct Config {
        // Key, domain and id are the settings "helpDeskAppKey", "helpDeskDomain" and "helpDeskAppId".
        static Config FromSettings();

        std::string appName = "Tinkervale";
        std::string appShowName;
        std::string appKey;
        std::string domain;
        std::string invitationCode;
        std::string appId;
    };

    bool IsInited() const { return isAIHelpInited_; }
    void Initialize();
    void OnAIHelpInitialized(const std::string& str);

    // These go to the library whether or not it is initialised.
    static void SetUserId(const std::string& uid);
    static void ShowHelp(const std::string& playerName, const std::string& playerUid, const std::string& serverId,
                         const std::string& showConversationFlag);
    static void ShowFAQs(bool showContactFlag, bool showConversationFlag, bool showDirectConversation,
                         const std::vector<std::string>& tags);
    static void ShowConversation(const std::string& uid);

    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnCreate() override { Initialize(); }

    bool isAIHelpInited_ = false;
};
