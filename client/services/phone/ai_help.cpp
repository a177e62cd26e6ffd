/*
 * Passes help desk calls from scripts to the library. On creation the component registers its
 * node's name and starts the library with the key, domain and id from the settings. The library's
 * report returns through OnMessage, which leads to the flag that IsInited reads.
 */
#include "client/services/phone/ai_help.h"

#include "platform/base/log.h"
#include "platform/host/phone/libraries.h"
#include "platform/host/settings.h"
#include "platform/scene/node.h"

namespace {

tf::HelpDesk& Library() {
    return tf::ServiceLibraries::Current().helpDesk;
}

}  // namespace

AIHelp::Config AIHelp::Config::FromSettings() {
    return {.appKey = tf::Settings::Text("helpDeskAppKey"),
            .domain = tf::Settings::Text("helpDeskDomain"),
            .appId = tf::Settings::Text("helpDeskAppId")};
}

void AIHelp::Initialize() {
    const Config config = Config::FromSettings();
    // Registered before Initialize, so that the library already knows which node to report to.
    Library().RegisterReceiver(node().name);
    Library().Initialize(config.appKey, config.domain, config.appId);
}

void AIHelp::OnAIHelpInitialized(const std::string& str) {
    isAIHelpInited_ = true;
    tf::LogInfo("AIhelpInitCallback is called str:" + str);
    // A fresh Config gives the default appName, which FromSettings does not change either.
    Library().appName = Config().appName;
}

void AIHelp::SetUserId(const std::string& uid) {
    Library().userId = uid;
}

void AIHelp::ShowHelp(const std::string& playerName, const std::string& playerUid, const std::string& serverId,
                      const std::string& showConversationFlag) {
    Library().ShowHelp(playerName, playerUid, serverId, showConversationFlag);
}

void AIHelp::ShowFAQs(bool showContactFlag, bool showConversationFlag, bool showDirectConversation,
                      const std::vector<std::string>& tags) {
    // The library takes the tags first and the three flags after them.
    Library().ShowFaqs(tags, showContactFlag, showConversationFlag, showDirectConversation);
}

void AIHelp::ShowConversation(const std::string& uid) {
    Library().ShowConversation(uid);
}

bool AIHelp::OnMessage(std::string_view method, const std::string& argument) {
    if (method != "OnAIHelpInitialized") return false;
    OnAIHelpInitialized(argument);
    return true;
}
