/*
 * Exposes LaunchUI and its steps to Lua, so that scripts can move the bar, change the texts and
 * end the launch.
 */
#include "client/shell/launch/launch_ui.h"
#include "client/shell/lua_shell.h"
#include "platform/scene/node.h"
#include "platform/script/binder.h"

void BindLaunch(tf::LuaModule& lua) {
    using Step = LaunchUI::LaunchStep;
    // SetLoading is wrapped because a member pointer carries no default argument; a script may
    // leave out the last one, which then counts as false.
    lua.Class<LaunchUI, tf::Component>("LaunchUI")
        .Field("launchUI", &LaunchUI::launchUI)
        .Field("targetProgressValue", &LaunchUI::targetProgressValue)
        .Field("speed", &LaunchUI::speed)
        .Method("SetLoading", [](LaunchUI& ui, float value, const std::optional<std::string>& tip, Step step,
                                 std::optional<bool> zero) { ui.SetLoading(value, tip, step, zero.value_or(false)); })
        .Method("SetValue", &LaunchUI::SetValue)
        .Method("SetInfoText", &LaunchUI::SetInfoText)
        .Method("SetDwonloadInfo", &LaunchUI::SetDwonloadInfo)
        .Method("SetDownloadInfoActive", &LaunchUI::SetDownloadInfoActive)
        .Method("Finish", &LaunchUI::Finish)
        .Method("FadeOut", &LaunchUI::FadeOut);
    // A step added to the C++ enum must be listed here too before scripts can name it.
    lua.Enum<Step>("LaunchUI.LaunchStep", {{"InitRes", Step::InitRes},
                                           {"UpdateRes", Step::UpdateRes},
                                           {"LoadingGame", Step::LoadingGame},
                                           {"Done", Step::Done}});
}
