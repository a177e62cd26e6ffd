#include "client/shell/root/game_channel.h"

#include "client/shell/log/log.h"
#include "platform/host/application.h"
#include "platform/host/phone/java_bridge.h"
#include "platform/host/settings.h"

std::string GameChannel::GetAppleStoreUrl() {
    Log::LogWarning("current channel missing apple store id!");
    return tf::Settings::Text("appleStoreUrlPrefix");
}

void GameChannel::OpenGPMarket() {
    const tf::JavaObject* activity = tf::JavaBridge::Activity();
    if (!activity) return Log::LogError("the store page cannot be opened without an activity");
    activity->Call("startActivity", {"ACTION_VIEW", "market://details?id=" + tf::Application::Identifier()});
}
