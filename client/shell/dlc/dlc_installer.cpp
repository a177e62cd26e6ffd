/*
 * Keeps the list of installed packs, saves it as shifted JSON and gives the files of enabled packs
 * to the file lookup. Loading checks each pack's files by size; enabling then mounts a pack, but
 * only one that suits this app. The list and the index file change separately: adding or removing
 * a record touches memory only, until SaveInstalledDLCIndexFile is called. Removing a record does
 * not unmount the pack either, so DisableDLCPack has to go with it.
 */
#include "client/shell/dlc/dlc_installer.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "client/shell/dlc/dlc_manager.h"
#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "platform/host/settings.h"

namespace DLC {
namespace {

using Triple = std::array<uint8_t, 3>;

Triple TripleSetting(const char* key, Triple fallback) {
    const nlohmann::json* setting = tf::Settings::Find(key);
    return setting ? setting->get<Triple>() : fallback;
}

// Both directions must see the same settings. An index written under other ones will hardly parse,
// and DLCManager::Init deletes the whole install directory when loading fails.
std::string& Shift(std::string& bytes, uint8_t offset, int direction) {
    const Triple moduli = TripleSetting("dlcShiftModuli", {7, 5, 3});
    const Triple addends = TripleSetting("dlcShiftAddends", {11, 29, 47});
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The first modulus that divides the position decides; a zero modulus is skipped, since a
        // remainder by zero is undefined. With the defaults, offset 83 gives 94 at position 0 (7
        // wins), 130 at 3, 112 at 5 and 15, and plain 83 at 1.
        const auto rule =
            std::ranges::find_if(moduli, [i](uint8_t modulus) { return modulus != 0 && i % modulus == 0; });
        const int amount = offset + (rule != moduli.end() ? addends[rule - moduli.begin()] : 0);
        // The sum wraps at 256, which the other direction undoes: 200 + 94 becomes 38, and 38 - 94
        // becomes 200 again.
        bytes[i] = static_cast<char>(bytes[i] + direction * amount);
    }
    return bytes;
}

// Deletes the first file that is not right.
bool HasItsFiles(const DLCPackInfo& pack) {
    const std::string folder = DLCUtils::GetLocalInstallDLCPackPath(pack.alias);
    return std::ranges::all_of(pack.assets, [&](const DLCPackInfo::DLCAsset& asset) {
        const std::string file = JoinPath(folder, asset.asset);
        if (DLCUtils::CheckDLCLocalAssetAvailable(asset, file, /*checkMD5=*/false)) return true;
        // The search ends at this file; later ones are left for the full check before the next
        // download.
        DLCUtils::DeleteDLCPackAsset(file);
        return false;
    });
}

}  // namespace

std::string& BytesShiftEncryptor::encrypt(std::string& input, uint8_t offset) {
    return Shift(input, offset, 1);
}

std::string& BytesShiftEncryptor::decrypt(std::string& input, uint8_t offset) {
    return Shift(input, offset, -1);
}

DLCInstaller::DLCInstaller(std::string dlcRootPath)
    : dlcRootPath_(std::move(dlcRootPath)),
      fullFilePath_(JoinPath(dlcRootPath_, InstalledDLCIndexFileName)),
      offset_(static_cast<uint8_t>(tf::Settings::Integer("dlcShiftOffset", 83))) {}

bool DLCInstaller::LoadInstalledDLCIndexFile() {
    std::string bytes = FileSystem::ReadFileBytes(fullFilePath_).value_or("");
    // No index, or an empty one, is not a failure: the list stays as it is.
    if (bytes.empty()) return true;
    installedDlcPacks_.clear();
    const bool readable = LoggingFailure("[DLC] load install index error: ", [&] {
        for (const tf::Json& item :
             tf::Json::Parse(BytesShiftEncryptor::decrypt(bytes, offset_), fullFilePath_).Items()) {
            DLCPackInfo pack = DLCPackInfo::Read(item);
            if (HasItsFiles(pack)) AddDLCPackInfo(std::move(pack));
        }
    });
    // An entry that fails after others were read must not leave half a list.
    if (!readable) installedDlcPacks_.clear();
    return readable;
}

bool DLCInstaller::SaveInstalledDLCIndexFile() const {
    // Without the folder nothing can be written, which counts as success only when there is
    // nothing to record.
    if (!FileSystem::IsExistsDir(dlcRootPath_)) return installedDlcPacks_.empty();
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const DLCPackInfo& pack : installedDlcPacks_) records.push_back(pack.ToJson());
    std::string bytes = records.dump();
    return FileSystem::WriteBytes(fullFilePath_, BytesShiftEncryptor::encrypt(bytes, offset_));
}

bool DLCInstaller::AddDLCPackInfo(DLCPackInfo packInfo) {
    // Keeps aliases unique, which the lookup by alias relies on.
    RemoveInstallDLCPackInfo(packInfo.alias);
    packInfo.available = packInfo.SuitsThisApp();
    return installedDlcPacks_.emplace_back(std::move(packInfo)).available;
}

const DLCPackInfo* DLCInstaller::GetInstallDLCPackInfo(const std::string& dlcName) const {
    const auto pack = std::ranges::find(installedDlcPacks_, dlcName, &DLCPackInfo::alias);
    return pack != installedDlcPacks_.end() ? &*pack : nullptr;
}

bool DLCInstaller::RemoveInstallDLCPackInfo(const std::string& dlcName) {
    return std::erase_if(installedDlcPacks_, [&](const DLCPackInfo& pack) { return pack.alias == dlcName; }) > 0;
}

void DLCInstaller::EnableDLCPack(const std::string& dlcName) {
    const DLCPackInfo* pack = GetInstallDLCPackInfo(dlcName);
    if (!pack) return Log::LogWarning(fmt::format("[DLC] enable dlc pack: {0} not found!", dlcName));
    if (!pack->available) return;
    AddDLCPackToGamePath(*pack);
    enabledDlcPacks_.insert(dlcName);
}

void DLCInstaller::DisableDLCPack(const std::string& dlcName) {
    if (enabledDlcPacks_.erase(dlcName) > 0) FileSystem::Current()->RemoveResList(dlcName);
}

void DLCInstaller::AddDLCPackToGamePath(const DLCPackInfo& dlcPackInfo) {
    const std::string folder = DLCUtils::GetLocalInstallDLCPackPath(dlcPackInfo.alias);
    auto list = std::make_shared<PatchResList>(dlcPackInfo.alias);
    // Kept from then on, the pack would be mounted again at the next start; downloaded again, it is checked anew.
    list->OnDropped = [alias = dlcPackInfo.alias] {
        if (DLCManager* manager = DLCManager::Existing()) manager->UnInstallDLC(alias, false);
    };
    for (const auto& [asset, md5, size] : dlcPackInfo.assets) {
        list->AddFile(JoinPath(folder, asset), md5, size);
        // Bundles are announced by the asset's own name, while the list above takes the full path.
        AssetBundleManager::Current().AddExternalAssetBundle(asset);
    }
    FileSystem::Current()->AddResList(std::move(list));
}

}  // namespace DLC
