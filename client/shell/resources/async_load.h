// A request for an asset that arrives in a later frame, and the callbacks that hear of it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/asset.h"
#include "platform/script/lua_value.h"

using AssetCallback = std::function<void(std::shared_ptr<tf::Asset>)>;

class LoadResourceBack {
public:
    virtual ~LoadResourceBack() = default;
    virtual void Call(std::shared_ptr<tf::Asset> obj) = 0;
};

// Calls a Lua function, at most once.
class ResourceLoadCallBackBridge final : public LoadResourceBack {
public:
    explicit ResourceLoadCallBackBridge(tf::LuaValue callback) : callback_(std::move(callback)) {}

    void Call(std::shared_ptr<tf::Asset> obj) override;

private:
    tf::LuaValue callback_;
};

class AsyncAssetLoadRequest {
public:
    AsyncAssetLoadRequest(std::string name, std::shared_ptr<LoadResourceBack> luaCallback, AssetCallback shapCallback);

    // Calls each callback and drops it. An exception in one is logged.
    void OnComplete(std::shared_ptr<tf::Asset> loaded);
    // Done, without an asset and without a call.
    void Abandon();

    bool isDone = false;
    std::string assetName;
    std::shared_ptr<tf::Asset> asset;  // null until done, and after a failure

private:
    std::shared_ptr<LoadResourceBack> luaCallback_;
    AssetCallback shapCallback_;
};
