/*
 * Sets up the process-wide state that a world needs, and takes it down again. The constructor
 * opens the folders, the lock and the preferences before it makes the world. Start then makes the
 * host and the display, so Step has no host to ask until Start has run. Each step delivers the
 * phone's answers, then advances the world by the seconds that BeginFrame returned.
 */
#include "app/app.h"

#include <random>

#include "app/modules.h"
#include "client/shell/lua/lua_mananger.h"
#include "platform/assets/shipped.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/host/application.h"
#include "platform/host/phone/phone.h"
#include "platform/media/audio_output.h"
#include "platform/scene/event_list.h"
#include "platform/scene/template.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"

App::App(const Options& options) : headless_(options.headless) {
    tf::Application::Open(options.content, options.data);
    try {
        // Taken before the preferences open, so a second process on the same folder throws without
        // having opened them.
        lock_.emplace(options.data);
    } catch (const tf::files::FolderLock::Taken&) {
        // No destructor runs for an App whose constructor throws, so the reset is made here.
        tf::Application::Reset();
        throw;
    } catch (const tf::files::Error& error) {
        // A folder that takes no lock may take no saves either, and then the game still plays.
        tf::LogWarning(error.what());
    }
    tf::Prefs().Open(options.data / "preferences.sqlite");
    // An automated run looks the same every time.
    tf::SeedRandom(headless_ ? 0 : std::random_device()());
    RegisterComponents();
    LuaMananger::bindModules = &BindModules;

    world_.emplace();
    ComposeWorld();
    tf::Phone::MessageArrived().Add(&world_->Root(), [](const tf::NativeMessage& message) {
        tf::SendMessageTo(message.node, message.method, message.argument);
    });
}

App::~App() {
    // The display and the world go before the save, so preferences set while they are torn down
    // are saved too.
    display_.reset();
    world_.reset();
    tf::Prefs().Save();
    tf::Prefs().Open();
    tf::Application::Reset();
}

void App::Start() {
    host_ = headless_ ? tf::MakeHeadlessHost() : tf::MakeWindowHost("Trefoil");
    if (!headless_) tf::Use<tf::AudioOutput>().OpenDevice();
    display_.emplace(*host_);
    world_->LoadScene(tf::LoadShipped<tf::Scene>(tf::Application::ContentFolder(), "start"));
}

void App::Step() {
    const float seconds = host_->BeginFrame();
    tf::Phone::DeliverAnswers();
    world_->Step(seconds);
}
