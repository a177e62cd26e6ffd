/*
 * Fills four script tables from static functions of the host classes, so a script needs no host
 * object to exist or to be kept alive.
 */
#include "platform/host/lua_host.h"

#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"
#include "platform/script/binder.h"

namespace tf {

// The settings are left out: they hold the resource password.
void BindHost(LuaModule& lua) {
    lua.Table("Screen")
        .StaticProperty("width", &Screen::Width)
        .StaticProperty("height", &Screen::Height)
        .StaticProperty("safeArea", &Screen::SafeArea)
        .StaticProperty("dpi", &Screen::Dpi);

    // Scripts get the number of touches but no position for each. The first finger is also the
    // mouse, so the mouse entries follow it on a touch screen too.
    lua.Table("Input")
        .StaticProperty("touchCount", &Input::TouchCount)
        .StaticProperty("mousePosition", &Input::MousePosition)
        .StaticProperty("mousePressed", &Input::MousePressed)
        .StaticProperty("mouseHeld", &Input::MouseHeld)
        .StaticProperty("mouseReleased", &Input::MouseReleased);

    lua.Table("Device")
        .StaticProperty("language", &Device::Language)
        .StaticProperty("country", &Device::Country)
        .StaticProperty("networkReachable", &Device::NetworkReachable);

    // A script may call Quit without a status, which then counts as 0. The type uint8_t limits a
    // given one to 0 to 255.
    lua.Table("Application")
        .StaticProperty("identifier", &Application::Identifier)
        .StaticProperty("version", &Application::Version)
        .StaticEvent("paused", &Application::Paused)
        .Static("Quit", [](std::optional<uint8_t> exitStatus) { Application::Quit(exitStatus.value_or(0)); });
}

}  // namespace tf
