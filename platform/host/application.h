// The running program: its name and version, its folders, its pace and its end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/event.h"

namespace tf {

class Application {
public:
    // Takes the two folders, makes the persistent one, and reads and checks "settings.json" of the content. Throws
    // std::runtime_error naming what is wrong.
    static void Open(const std::filesystem::path& contentFolder, const std::filesystem::path& persistentFolder);
    // Only takes the folders.
    static void SetFolders(const std::filesystem::path& contentFolder, const std::filesystem::path& persistentFolder);
    // "trefoil" under XDG_DATA_HOME.
    static std::filesystem::path DefaultPersistentFolder();

    // The settings "applicationId" and "version".
    static std::string Identifier();
    static std::string Version();

    // What is shipped with the game, read-only: the streaming assets and the application's data.
    static const std::filesystem::path& ContentFolder();
    static const std::filesystem::path& PersistentFolder();
    // For files that may vanish between runs. Made when it is asked for.
    static std::filesystem::path CacheFolder();

    // Frames a second in a window; 0 or less means the default, 60.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    // Raised with true when the window is minimised, and with false when it comes back.
    static Event<bool>& Paused();

    // Asks for the program to end after this frame. The first request decides the status.
    static void Quit(int exitStatus = 0);
    // Set once Quit was called.
    static std::optional<int> ExitStatus();

    // Forgets all of the above, and the settings, the screen and the input too.
    static void Reset();
};

}  // namespace tf
