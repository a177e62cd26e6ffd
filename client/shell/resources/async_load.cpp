/*
 * Stores the result of a load in its request and hands it to the callbacks, each of which is used
 * up by its first call.
 */
#include "client/shell/resources/async_load.h"

#include "platform/base/log.h"
#include "platform/script/marshal.h"

void ResourceLoadCallBackBridge::Call(std::shared_ptr<tf::Asset> obj) {
    // Emptied before the call, so that a nested Call cannot run the function again.
    std::exchange(callback_, {}).Call(obj);
}

AsyncAssetLoadRequest::AsyncAssetLoadRequest(std::string name, std::shared_ptr<LoadResourceBack> luaCallback,
                                             AssetCallback shapCallback)
    : assetName(std::move(name)), luaCallback_(std::move(luaCallback)), shapCallback_(std::move(shapCallback)) {}

void AsyncAssetLoadRequest::OnComplete(std::shared_ptr<tf::Asset> loaded) {
    // Set first, so that a callback that looks at the request finds it done.
    asset = loaded;
    isDone = true;
    const std::string where = "loading " + assetName;
    // Both are taken out before either runs, so a nested OnComplete calls neither again.
    const std::shared_ptr<LoadResourceBack> luaCallback = std::exchange(luaCallback_, nullptr);
    const AssetCallback shapCallback = std::exchange(shapCallback_, nullptr);
    if (luaCallback) tf::Guarded(where, [&] { luaCallback->Call(loaded); });
    if (shapCallback) tf::Guarded(where, [&] { shapCallback(loaded); });
}

void AsyncAssetLoadRequest::Abandon() {
    luaCallback_ = nullptr;
    shapCallback_ = nullptr;
    OnComplete(nullptr);
}
