// The index of installed content packs, and their mounting into the file lookup.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "client/shell/dlc/dlc_pack_info.h"

namespace DLC {

// Scrambles the index by adding to each byte an amount that depends on its position. The settings "dlcShiftModuli"
// and "dlcShiftAddends" hold three numbers each.
class BytesShiftEncryptor {
public:
    static std::string& encrypt(std::string& input, uint8_t offset);
    static std::string& decrypt(std::string& input, uint8_t offset);
};

class DLCInstaller {
public:
    explicit DLCInstaller(std::string dlcRootPath);

    // False only when there is an index and it makes no sense. A pack with a missing or wrongly sized file is left out.
    bool LoadInstalledDLCIndexFile();
    // False when it could not be written.
    bool SaveInstalledDLCIndexFile() const;

    // Replaces a record of the same alias, and answers whether the pack suits this app. The caller saves the index.
    bool AddDLCPackInfo(DLCPackInfo packInfo);
    // Good until the list changes.
    const DLCPackInfo* GetInstallDLCPackInfo(const std::string& dlcName) const;
    bool RemoveInstallDLCPackInfo(const std::string& dlcName);
    const std::vector<DLCPackInfo>& GetInstalledDLCPackInfos() const { return installedDlcPacks_; }

    bool IsDLCPackEnabled(const std::string& dlcName) const { return enabledDlcPacks_.contains(dlcName); }
    void EnableDLCPack(const std::string& dlcName);
    void DisableDLCPack(const std::string& dlcName);
    static void AddDLCPackToGamePath(const DLCPackInfo& dlcPackInfo);

private:
    std::vector<DLCPackInfo> installedDlcPacks_;
    std::set<std::string> enabledDlcPacks_;
    std::string dlcRootPath_;
    std::string fullFilePath_;
    uint8_t offset_;  // the setting "dlcShiftOffset"
};

}  // namespace DLC
