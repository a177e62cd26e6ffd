#include "client/shell/shell.h"

#include "client/shell/device/device_utils.h"
#include "client/shell/input/adapting_event_system_drag_threshold.h"
#include "client/shell/launch/launch_ui.h"
#include "client/shell/launch/launcher.h"
#include "client/shell/lua/localizers.h"
#include "client/shell/lua_shell.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/media/backgroud_video_controller.h"
#include "platform/scene/component_types.h"

void RegisterShellComponents() {
    tf::RegisterComponent<AdaptingEventSystemDragThreshold>("AdaptingEventSystemDragThreshold");
    tf::RegisterComponent<AudioManager>("AudioManager");
    tf::RegisterComponent<BackgroudVideoController>("BackgroudVideoController");
    tf::RegisterComponent<Launcher>("Launcher");
    tf::RegisterComponent<LaunchOptions>("LaunchOptions");
    tf::RegisterComponent<LaunchUI>("LaunchUI");
    tf::RegisterComponent<LocalizeImageUpdate>("LocalizeImageUpdate");
    tf::RegisterComponent<LocalizeTextUpdate>("LocalizeTextUpdate");
    tf::RegisterComponent<OneSignalInil>("OneSignalInil");
}

void BindShell(tf::LuaModule& lua) {
    BindAudioAndVideo(lua);
    BindContentPacks(lua);
    BindDownloads(lua);
    BindEvents(lua);
    BindFiles(lua);
    BindKeyValueStore(lua);
    BindLaunch(lua);
    BindLocalizers(lua);
    BindLog(lua);
    BindResources(lua);
    BindRoot(lua);
    BindTouch(lua);
    BindUtil(lua);
}
