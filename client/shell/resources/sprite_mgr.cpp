#include "client/shell/resources/sprite_mgr.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "client/shell/files/file_system.h"
#include "client/shell/files/sprite_map.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/render/sprite.h"

void SpriteMgr::LoadAtlasSpritesMap(const std::string& filename) {
    atlasMap_.clear();
    atlasOfSprite_.clear();
    for (;;) {
        try {
            const std::optional<std::string> text = ResourceMgr::Current().LoadText(filename, true);
            if (!text) throw std::runtime_error(filename + " is missing");
            return ReadAtlasSpritesMap(filename, *text,
                                       [this](const std::string& atlas, std::vector<std::string> names) {
                                           const auto [entry, added] = atlasMap_.emplace(atlas, std::move(names));
                                           for (const std::string& sprite : entry->second)
                                               atlasOfSprite_.emplace(sprite, atlas);
                                           return added;
                                       });
        } catch (const std::runtime_error& problem) {
            // The map of a patch that is gone would name sprites that are not there.
            if (!FileSystem::Current()->DropPatchOf(filename, problem.what())) throw;
            atlasMap_.clear();
            atlasOfSprite_.clear();
        }
    }
}

bool SpriteMgr::HasAtlasSpriteLoaded(const std::string& atlasName) const {
    return IsAtlasSprite(atlasName) && spriteCaches_.contains(atlasName);
}

bool SpriteMgr::IsAtlasComplete(const std::string& atlasName) const {
    return HasAtlasSpriteLoaded(atlasName) &&
           std::ranges::all_of(atlasMap_.at(atlasName),
                               [&](const std::string& name) { return name.empty() || IsSpriteCached(name); });
}

std::optional<std::string> SpriteMgr::GetSpriteAtlasName(const std::string& spriteName) const {
    const auto found = atlasOfSprite_.find(spriteName);
    return found == atlasOfSprite_.end() ? std::nullopt : std::optional(found->second);
}

void SpriteMgr::CacheSprite(const std::string& spriteName, std::shared_ptr<tf::Sprite> sprite, bool dontrelease) {
    const std::optional<std::string> atlas = GetSpriteAtlasName(spriteName);
    if (!sprite || !atlas) {
        const char* reason = sprite ? "atlas not found" : "sprite is null";
        return Log::LogError(fmt::format("[sprite] Can not cache sprite: {} for reason: {}", spriteName, reason));
    }
    if (IsSpriteCached(spriteName)) return Log::LogError("[sprite] Same cache sprite name found: " + spriteName);
    spriteCaches_.try_emplace(*atlas, SpriteCache{dontrelease}).first->second.cache[spriteName] = std::move(sprite);
}

std::shared_ptr<tf::Sprite> SpriteMgr::Cached(const std::string& spriteName) const {
    const auto atlas = atlasOfSprite_.find(spriteName);
    if (atlas == atlasOfSprite_.end() || !spriteCaches_.contains(atlas->second)) return nullptr;
    const auto& cache = spriteCaches_.at(atlas->second).cache;
    const auto sprite = cache.find(spriteName);
    return sprite == cache.end() || sprite->second->unloaded ? nullptr : sprite->second;
}

std::shared_ptr<tf::Sprite> SpriteMgr::GetCachedSprite(const std::string& spriteName) const {
    if (!atlasOfSprite_.contains(spriteName))
        Log::LogError("[sprite] Can not found the atlas of sprite: " + spriteName);
    return Cached(spriteName);
}

std::shared_ptr<tf::Sprite> SpriteMgr::GetFirstAtlasSprite(const std::string& atlasName) const {
    return HasAtlasSpriteLoaded(atlasName) ? GetCachedSprite(atlasMap_.at(atlasName).front()) : nullptr;
}

void SpriteMgr::RemoveCachedSprites(const std::string& spriteName) {
    if (const auto atlas = GetSpriteAtlasName(spriteName)) spriteCaches_.erase(*atlas);
}

void SpriteMgr::ClearSprites(bool all) {
    std::erase_if(spriteCaches_, [all](const auto& atlas) { return all || !atlas.second.dontrelease; });
}
