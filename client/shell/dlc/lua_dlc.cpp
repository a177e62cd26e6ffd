/*
 * Exposes the content pack manager and its download states to the scripts, which reach the manager
 * through the static Instance. A script announces packs with AddOnlineDLCPack, starts one with
 * DownloadDLC and follows it through DLCDownloadCallback or by polling GetDlcDownloadProgress;
 * mounting takes a separate call to InstallDLC.
 */
#include "client/shell/dlc/dlc_manager.h"
#include "client/shell/lua_shell.h"
#include "platform/script/binder.h"

void BindContentPacks(tf::LuaModule& lua) {
    using DLC::DLCManager;
    using enum DLC::DLCDownloadState;
    // Scripts compare the states that DLCDownloadCallback hands them with these names, so renaming
    // one here breaks them.
    lua.Enum<DLC::DLCDownloadState>("DLC.DLCDownloadState", {{"NONE", NONE},
                                                             {"DOWNLOADING", DOWNLOADING},
                                                             {"STOP", STOP},
                                                             {"COMPLETE", COMPLETE},
                                                             {"ERR_NOT_ENOUGH_SPACE", ERR_NOT_ENOUGH_SPACE}});
    // DownloadBaseUrl may be set to nil, which is stored as empty text, so reading it back gives
    // an empty string and not nil.
    lua.Class<DLCManager, tf::Component>("DLC.DLCManager")
        .StaticProperty("Instance", &DLCManager::Instance)
        .Property(
            "DownloadBaseUrl", [](DLCManager& self) { return self.DownloadBaseUrl; },
            [](DLCManager& self, const std::optional<std::string>& url) { self.DownloadBaseUrl = url.value_or(""); })
        .Event("DLCInstalledCallback", &DLCManager::DLCInstalledCallback)
        .Event("DLCDownloadCallback", &DLCManager::DLCDownloadCallback)
        .Method("AddOnlineDLCPack", &DLCManager::AddOnlineDLCPack)
        .Method("GetDLCCount", &DLCManager::GetDLCCount)
        .Method("GetDLCDataByIndex", &DLCManager::GetDLCDataByIndex)
        .Method("CheckDLCIfNeedUpdate", &DLCManager::CheckDLCIfNeedUpdate)
        .Method("DownloadDLC", &DLCManager::DownloadDLC)
        .Method("StopDownloadDLC", &DLCManager::StopDownloadDLC)
        .Method("GetDlcDownloadProgress", &DLCManager::GetDlcDownloadProgress)
        .Method("IsDlcInstalled", &DLCManager::IsDlcInstalled)
        .Method("IsDlcEnabled", &DLCManager::IsDlcEnabled)
        .Method("InstallDLC", &DLCManager::InstallDLC)
        .Method("UnInstallDLC", &DLCManager::UnInstallDLC)
        .Method("SetupAllDLCPacks", &DLCManager::SetupAllDLCPacks);
}
