/*
 * Turns each help desk request into one line of text, of which Open keeps the latest, and holds
 * the one set of service libraries. Only Initialize sends an answer.
 */
#include "platform/host/phone/libraries.h"

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/host/phone/phone.h"

namespace tf {

// The answer goes to the node registered at this moment, so RegisterReceiver has to come first.
void HelpDesk::Initialize(const std::string& /*appKey*/, const std::string& /*domain*/, const std::string& /*appId*/) {
    Phone::SendLater({receiver_, "OnAIHelpInitialized", "stand-in"});
}

void HelpDesk::ShowHelp(const std::string& playerName, const std::string& playerUid, const std::string& serverId,
                        const std::string& conversationFlag) {
    Open(fmt::format("help {} {} {} {}", playerName, playerUid, serverId, conversationFlag));
}

void HelpDesk::ShowFaqs(const std::vector<std::string>& tags, bool contact, bool conversation,
                        bool directConversation) {
    // Tags a and b with only contact set give "questions [a,b] true false false".
    Open(fmt::format("questions [{}] {} {} {}", fmt::join(tags, ","), contact, conversation, directConversation));
}

void HelpDesk::ShowConversation(const std::string& uid) {
    Open("conversation " + uid);
}

void HelpDesk::Open(std::string description) {
    screen = std::move(description);
    LogInfo("a phone would now open the help desk");
}

ServiceLibraries& ServiceLibraries::Current() {
    static ServiceLibraries libraries;
    return libraries;
}

}  // namespace tf
