#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/lua_shell.h"
#include "platform/script/binder.h"

namespace {

// Scripts call even the operations that need no state on the object: GameApp.Fs:ReadFile(path).
template <class Result, class... Args>
auto OnFileSystem(Result (*operation)(Args...)) {
    return [operation](FileSystem&, Args... args) { return operation(args...); };
}

// Scripts may leave out the flag that comes last, which is then false.
auto WithOptionalUrlFlag(std::string (*join)(std::string_view, bool)) {
    return [join](std::string_view path, std::optional<bool> isWWW) { return join(path, isWWW.value_or(false)); };
}

}  // namespace

void BindFiles(tf::LuaModule& lua) {
    lua.Table("FileUtils")
        .Static("GetStreamingAssetsPath", WithOptionalUrlFlag(&FileUtils::GetStreamingAssetsPath))
        .Static("GetPersistentDataPath", WithOptionalUrlFlag(&FileUtils::GetPersistentDataPath))
        .Static("GetDataPath", WithOptionalUrlFlag(&FileUtils::GetDataPath))
        .Static("GetCachePath", &FileUtils::GetCachePath)
        .Static("GetGameDataFilePath", &FileUtils::GetGameDataFilePath);

    lua.Class<FileSystem>("FileSystem")
        .Constructor<>()
        .Method("Init", &FileSystem::Init)
        .Method("SetupPath", &FileSystem::SetupPath)
        .Method("NormalizePath", OnFileSystem(&FileSystem::NormalizePath))
        .Method("AddPath", &FileSystem::AddPath)
        .Method("AddFirstPath", &FileSystem::AddFirstPath)
        .Method("RemovePath", &FileSystem::RemovePath)
        .Method("AddResList", &FileSystem::AddResList)
        .Method("RemoveResList", &FileSystem::RemoveResList)
        .Method("AddPatchResList", &FileSystem::AddPatchResList)
        .Method("AddBundleResList", &FileSystem::AddBundleResList)
        .Method("GetAssetBundleNameFromBundleList", &FileSystem::GetAssetBundleNameFromBundleList)
        .Method("GetFilePath", &FileSystem::GetFilePath)
        .Method("GetFileLocation", &FileSystem::GetFileLocation)
        .Method("IsInPath", &FileSystem::IsInPath)
        .Method("GetWWWPath", &FileSystem::GetWWWPath)
        .Method("LoadText", &FileSystem::LoadText)
        .Method("LoadBytes", &FileSystem::LoadBytes)
        .Method("IsExistsFile", OnFileSystem(&FileSystem::IsExistsFile))
        .Method("IsExistsDir", OnFileSystem(&FileSystem::IsExistsDir))
        .Method("ReadFileBytes", OnFileSystem(&FileSystem::ReadFileBytes))
        .Method("ReadFile", OnFileSystem(&FileSystem::ReadFile))
        .Method("ReadAllLines", OnFileSystem(&FileSystem::ReadAllLines))
        .Method("WriteBytes", OnFileSystem(&FileSystem::WriteBytes))
        .Method("WriteFile", OnFileSystem(&FileSystem::WriteFile))
        .Method("MakeDirectory", OnFileSystem(&FileSystem::MakeDirectory))
        .Method("DeleteDirectory", OnFileSystem(&FileSystem::DeleteDirectory))
        .Method("DeleteFile", OnFileSystem(&FileSystem::DeleteFile))
        .Method("CopyFile", OnFileSystem(&FileSystem::CopyFile))
        .Method("GetFiles",
                [](FileSystem&, const std::string& directory, const std::optional<std::string>& files,
                   std::string_view filters) { return FileSystem::GetFiles(directory, files.value_or(""), filters); });
    lua.Enum<FileSystem::LocPath>("FileSystem.LocPath", {{"Loc_None", FileSystem::Loc_None},
                                                         {"Loc_StreamingAssets", FileSystem::Loc_StreamingAssets},
                                                         {"Loc_Persistent", FileSystem::Loc_Persistent},
                                                         {"Loc_Custom", FileSystem::Loc_Custom},
                                                         {"Loc_Count", FileSystem::Loc_Count}});

    // What AddResList takes.
    lua.Class<IResList>("IResList")
        .Method("GetPackName", &IResList::GetPackName)
        .Method("HasFile", &IResList::HasFile)
        .Method("GetFilePath", &IResList::GetFilePath);
    lua.Class<PatchResList, IResList>("PatchResList")
        .Constructor<std::string>()
        .Method("AddFile", &PatchResList::AddFile);
    lua.Class<BundleResList, IResList>("BundleResList")
        .Constructor<std::string>()
        .Method("AddFile", &BundleResList::AddFile);
}
