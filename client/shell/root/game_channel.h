// The store through which this build is distributed.
#pragma once

#include <cstdint>
#include <string>

class GameChannel {
public:
    enum class ChannelId : int32_t { NONE, CA, CN, GLOBAL, GP };

    static ChannelId GetChannelId() { return ChannelId::GP; }
    static bool IsChannelCN() { return GetChannelId() == ChannelId::CN; }
    static bool IsChannelGP() { return GetChannelId() == ChannelId::GP; }

    // The setting "appleStoreUrlPrefix"; this channel has no id to put after it.
    static std::string GetAppleStoreUrl();
    static void OpenAPPStore() { OpenGPMarket(); }
    static void OpenGPMarket();
};
