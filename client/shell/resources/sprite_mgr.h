// Knows which atlas has which sprites, and keeps the loaded sprites of each. Names are exact, and lower case.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/shell/singleton/singleton.h"

namespace tf {
class Sprite;
}

class SpriteMgr : public Singleton<SpriteMgr> {
public:
    // Reads a sprite map with ReadAtlasSpritesMap. A patched map that is missing or bad drops its patch and is read
    // again from where it came before. Otherwise that throws; the records before a bad one stay. Cached sprites are
    // kept.
    void LoadAtlasSpritesMap(const std::string& filename);

    bool IsAtlasSprite(const std::string& atlasName) const { return atlasMap_.contains(atlasName); }
    // True from its first cached sprite on.
    bool HasAtlasSpriteLoaded(const std::string& atlasName) const;
    // True when every sprite that it lists is cached.
    bool IsAtlasComplete(const std::string& atlasName) const;
    // The first in the file that lists the sprite.
    std::optional<std::string> GetSpriteAtlasName(const std::string& spriteName) const;

    // The first sprite of an atlas decides `dontrelease` for all of it.
    void CacheSprite(const std::string& spriteName, std::shared_ptr<tf::Sprite> sprite, bool dontrelease);
    bool IsSpriteCached(const std::string& spriteName) const { return Cached(spriteName) != nullptr; }
    // Null when it is not loaded; also logs an error when no atlas lists it.
    std::shared_ptr<tf::Sprite> GetCachedSprite(const std::string& spriteName) const;
    std::shared_ptr<tf::Sprite> GetFirstAtlasSprite(const std::string& atlasName) const;

    // Drops the whole atlas of that sprite.
    void RemoveCachedSprites(const std::string& spriteName);
    // Without `all`, the atlases cached with `dontrelease` stay.
    void ClearSprites(bool all);

private:
    struct SpriteCache {
        bool dontrelease = false;
        std::unordered_map<std::string, std::shared_ptr<tf::Sprite>> cache;
    };

    std::shared_ptr<tf::Sprite> Cached(const std::string& spriteName) const;

    std::map<std::string, std::vector<std::string>> atlasMap_;
    std::unordered_map<std::string, std::string> atlasOfSprite_;
    std::map<std::string, SpriteCache> spriteCaches_;
};
