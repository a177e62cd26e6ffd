// Facts about the machine that the game runs on.
#pragma once

#include <cstdint>
#include <string>

namespace tf {

enum class Platform : int32_t { Linux, Android, Ios };

class Device {
public:
    // The setting "platform": whose code paths the client takes. Throws std::runtime_error for an unknown name.
    static Platform RunningPlatform();
    static bool IsMobile() { return RunningPlatform() != Platform::Linux; }

    // From the setting "locale" ("pt_BR"), or else the environment's. The language is a lower-case ISO 639 code, "en"
    // when unknown; the country is an upper-case ISO 3166 code, empty when unknown.
    static std::string Language();
    static std::string Country();

    // 16 hex digits that stay the same for one machine and one application, and tell nothing else.
    static std::string UniqueIdentifier();
    static double SecondsSinceBoot();

    // The setting "networkReachable", or else whether an interface other than the loopback is up.
    static bool NetworkReachable();
    // On the volume of the persistent folder; 0 when that cannot be told. The setting "freeMegabytes" caps it.
    static int64_t FreeMegabytes();

    // The desktop's clipboard while there is a window, otherwise one of this process.
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    // Keeps the screen saver away.
    static void SetKeepAwake(bool keepAwake);
};

}  // namespace tf
