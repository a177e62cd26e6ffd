// What the game tells, and is told, about how players came and what they do.
#pragma once

#include <string>

class DeepLinkControl {
public:
    static inline std::string DeepLink_Code;
    static inline std::string DeepLink_Channel;

    // Fills both from the activity.
    static void get_deep_link_data();
};

namespace GA {

class GameAnalytics {
public:
    static void TrackEvent(const std::string& eventId);
    static void TrackEvent(const std::string& eventId, double value);
};

}  // namespace GA

// Starts the attribution tracker with the token that the settings hold for this application.
void StartAttributionTracker(bool useSandbox);
