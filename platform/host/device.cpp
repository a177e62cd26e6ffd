/*
 * Answers questions about the machine, from the settings where they have a say and otherwise from
 * the environment, the system or SDL. Answers are not cached here, so they can change during a
 * run. Clipboard and screen saver reach SDL only while its video subsystem runs; without it, a
 * string of the process serves as the clipboard.
 */
#include "platform/host/device.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "platform/host/application.h"
#include "platform/host/settings.h"

namespace tf {
namespace {

constexpr int64_t kBytesPerMegabyte = 1 << 20;

// Such as "pt_BR": without the encoding and the modifier.
std::string Locale() {
    std::string locale = Settings::Text("locale");
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first value that is not empty wins, the setting before the variables, so an empty
        // variable counts as unset.
        if (locale.empty() && value) locale = value;
    }
    return locale.substr(0, locale.find_first_of(".@"));
}

bool AnyInterfaceIsUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // The loopback runs even on a machine without a network, so it must not count.
        found |= (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string& OwnClipboard() {
    static std::string text;
    return text;
}

}  // namespace

Platform Device::RunningPlatform() {
    const std::string name = Settings::Text("platform", "linux");
    if (name == "linux") return Platform::Linux;
    if (name == "android") return Platform::Android;
    if (name == "ios") return Platform::Ios;
    throw std::runtime_error(R"(settings.json: "platform" must be "linux", "android" or "ios")");
}

std::string Device::Language() {
    const std::string locale = Locale();
    const std::string language = locale.substr(0, locale.find('_'));
    // "C" and "POSIX" name no language; their capitals fail this test, which gives "en".
    const bool isCode = !language.empty() && std::ranges::all_of(language, [](char c) { return c >= 'a' && c <= 'z'; });
    return isCode ? language : "en";
}

std::string Device::Country() {
    const std::string locale = Locale();
    const size_t separator = locale.find('_');
    return separator == std::string::npos ? "" : locale.substr(separator + 1);
}

std::string Device::UniqueIdentifier() {
    std::string machine;
    // If the file cannot be read, `machine` stays empty and the application's identifier alone is
    // hashed.
    std::ifstream("/etc/machine-id") >> machine;
    return fmt::format("{:016x}", std::hash<std::string>()(machine + Application::Identifier()));
}

double Device::SecondsSinceBoot() {
    timespec time{};
    // CLOCK_BOOTTIME goes on counting while the machine is suspended, which CLOCK_MONOTONIC does
    // not do on Linux.
    clock_gettime(CLOCK_BOOTTIME, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

bool Device::NetworkReachable() {
    // Find tells a missing setting from one that is false, which has to win over the interfaces.
    return Settings::Find("networkReachable") ? Settings::Flag("networkReachable") : AnyInterfaceIsUp();
}

int64_t Device::FreeMegabytes() {
    std::error_code error;
    const auto space = std::filesystem::space(Application::PersistentFolder(), error);
    if (error) return 0;
    const int64_t cap = Settings::Integer("freeMegabytes", std::numeric_limits<int64_t>::max());
    // Whole megabytes, rounded down: 5767168 free bytes are 5.5 and give 5. The cap can only lower
    // the result.
    return std::min(cap, static_cast<int64_t>(space.available / kBytesPerMegabyte));
}

std::string Device::Clipboard() {
    if (!HasDesktop() || !SDL_HasClipboardText()) return OwnClipboard();
    char* text = SDL_GetClipboardText();
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void Device::SetClipboard(const std::string& text) {
    // Kept here as well, so that Clipboard still has the text once the video subsystem is gone.
    OwnClipboard() = text;
    if (HasDesktop()) SDL_SetClipboardText(text.c_str());
}

void Device::SetKeepAwake(bool keepAwake) {
    if (!HasDesktop()) return;
    keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace tf
