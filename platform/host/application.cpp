/*
 * Keeps the program-wide state in one State, built on first use, behind static methods. Open comes
 * first: it loads the settings, takes the folders, and then reads settings once so that a bad one
 * fails at the start. After that the getters read the state or the settings, and Quit only records
 * a status, which the code that runs the frames has to look for in ExitStatus.
 */
#include "platform/host/application.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/host/phone/phone.h"
#include "platform/host/screen.h"
#include "platform/host/settings.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFrameRate = 60;

struct State {
    fs::path contentFolder;
    fs::path persistentFolder;
    int targetFrameRate = kDefaultFrameRate;
    Event<bool> paused;
    std::optional<int> exitStatus;
};

State& Current() {
    static State state;
    return state;
}

fs::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // getenv gives null for an unset variable, and a path must not be built from null.
    return value ? value : "";
}

// These are read on demand, in the middle of play; a bad one should stop the program at its start instead.
void CheckSettings() {
    Application::Identifier();
    Application::Version();
    Device::RunningPlatform();
    Device::Language();
    Device::NetworkReachable();
    Device::FreeMegabytes();
}

}  // namespace

void Application::Open(const fs::path& contentFolder, const fs::path& persistentFolder) {
    Settings::Load(contentFolder / "settings.json");
    Screen::ApplySettings();
    SetFolders(contentFolder, persistentFolder);
    std::error_code error;
    fs::create_directories(persistentFolder, error);
    // A folder that already exists is no error. It has to be there before CheckSettings, because
    // FreeMegabytes returns early, without reading its setting, when the space cannot be told.
    if (error) throw std::runtime_error(persistentFolder.string() + ": " + error.message());
    CheckSettings();
}

void Application::SetFolders(const fs::path& contentFolder, const fs::path& persistentFolder) {
    // Made absolute now, so that a later change of the working directory does not move the
    // folders.
    Current().contentFolder = fs::absolute(contentFolder);
    Current().persistentFolder = fs::absolute(persistentFolder);
}

fs::path Application::DefaultPersistentFolder() {
    const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. With HOME=/home/user the fallback is
    // /home/user/.local/share/trefoil.
    return (dataHome.is_absolute() ? dataHome : FromEnvironment("HOME") / ".local/share") / "trefoil";
}

std::string Application::Identifier() {
    return Settings::Text("applicationId", "org.trefoil.game");
}

std::string Application::Version() {
    return Settings::Text("version", "1.0.0");
}

const fs::path& Application::ContentFolder() {
    return Current().contentFolder;
}

const fs::path& Application::PersistentFolder() {
    return Current().persistentFolder;
}

fs::path Application::CacheFolder() {
    fs::path folder = PersistentFolder() / "cache";
    std::error_code ignored;  // Whoever writes there reports the failure.
    // Made again on each call, so a cache that is deleted while the game runs comes back.
    fs::create_directories(folder, ignored);
    return folder;
}

int Application::TargetFrameRate() {
    return Current().targetFrameRate;
}

void Application::SetTargetFrameRate(int rate) {
    Current().targetFrameRate = rate > 0 ? rate : kDefaultFrameRate;
}

Event<bool>& Application::Paused() {
    return Current().paused;
}

void Application::Quit(int exitStatus) {
    // The optional marks the request, not the value in it: after Quit(0), a Quit(1) changes
    // nothing.
    if (!Current().exitStatus) Current().exitStatus = exitStatus;
}

std::optional<int> Application::ExitStatus() {
    return Current().exitStatus;
}

void Application::Reset() {
    // Assigned in place, so references from Paused and the folder getters stay valid but now show
    // the fresh state.
    Current() = {};
    Settings::Reset();
    Screen::Reset();
    Input::Reset();
    Phone::Reset();
}

}  // namespace tf
