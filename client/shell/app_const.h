// Names and numbers that the shell and the scripts share.
#pragma once

#include <string>

class AppConst {
public:
    static constexpr const char* AssetBundleExtName = ".bundle";
    static constexpr int GameFrameRate = 60;
    static constexpr float LuaTickTime = 5.0f;  // seconds
    static constexpr const char* ResBundlesDirName = "bundles";
    static constexpr const char* ResJsonDirName = "json";
    static constexpr const char* ResLevelDirName = "level";
    static constexpr const char* ResPatchDirName = "patches";
    static constexpr const char* ResDLCDirName = "dlc";
    static constexpr const char* ResPatchTempDirName = "temp";
    static constexpr const char* ResManifestFileName = "res_manifest";
    // Which atlas holds which sprite.
    static constexpr const char* SpriteMapFileName = "sprites_map.txt";
    // The public key that the signatures of protected files are checked against.
    static constexpr const char* PublicKeyFileName = "pub.key";
    static constexpr const char* LuaScriptAssetBundleName = "luascript.bundle";
    static constexpr const char* DataResAssetBundleName = "data.bundle";
    static constexpr const char* InfinityDataAssetBundleName = "infdata.bundle";
    static constexpr int DEFAULT_RES_VERSION = 0;
    static constexpr const char* CryptDataExtension = ".bytes";

    // The password of protected files: the setting "resourcePassword".
    static std::string AES();
};
