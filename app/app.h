// The whole client in one object: its host, its world and what shows one on the other.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/host/host.h"
#include "platform/render/display.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"

// One at a time. Destroying it leaves the process as it was, so that another can follow.
class App {
public:
    struct Options {
        std::filesystem::path content;
        std::filesystem::path data;
        bool headless = false;
    };

    // Reads the settings. Throws, naming the file, when they or the folders are not usable, and
    // tf::files::FolderLock::Taken when another process uses the data folder.
    explicit App(const Options& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window and loads the first scene, which begins the launch. Throws when either cannot be done.
    void Start();
    // Runs one frame.
    void Step();
    tf::Picture Capture() { return display_->Capture(); }

private:
    // Released last, once the preferences are closed.
    std::optional<tf::files::FolderLock> lock_;
    bool headless_;
    std::unique_ptr<tf::Host> host_;
    std::optional<tf::World> world_;
    std::optional<tf::Display> display_;
};
