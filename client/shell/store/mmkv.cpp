#include "client/shell/store/mmkv.h"

#include "platform/base/log.h"
#include "platform/host/device.h"
#include "platform/scene/world.h"

namespace TencentMMKV {
namespace {

constexpr const char* kStoreId = "com.zorv";

struct StoreState final : tf::System {
    bool isInitialized = false;
    bool isClosed = false;
    std::shared_ptr<MMKVImpl> impl;
};

StoreState& State() {
    return tf::Use<StoreState>();
}

std::unique_ptr<IMMKVWraper> MakeBackend() {
    const tf::Platform platform = tf::Device::RunningPlatform();
    if (platform == tf::Platform::Android) return MakeAndroidMMKVWraper();
    if (platform == tf::Platform::Ios) return nullptr;
    tf::LogWarning("[mmkv] un-support this platform. use default playerprefs instead.");
    return MakeDefaultMMKVWrapper();
}

}  // namespace

MMKVImpl::MMKVImpl(std::unique_ptr<IMMKVWraper> wraper) : wraper_(std::move(wraper)) {
    if (wraper_) wraper_->Initialize();
}

Text MMKVImpl::mmkvWithID(const std::string& mmapID) {
    if (!wraper_ || mmapID.empty() || !wraper_->mmkvWithID(mmapID)) return std::nullopt;
    return mmapID_ = mmapID;
}

Text MMKVImpl::mmkvWithID(const std::string& mmapID, const std::string& crptKey) {
    if (!wraper_ || mmapID.empty() || !wraper_->mmkvWithID(mmapID, crptKey)) return std::nullopt;
    return mmapID_ = mmapID;
}

Text MMKVImpl::mmkvWithID(const std::string& mmapID, const std::string& crptKey, const std::string& relativePath) {
    if (!wraper_ || mmapID.empty() || relativePath.empty()) return std::nullopt;
    if (!wraper_->mmkvWithID(mmapID, crptKey, relativePath)) return std::nullopt;
    return mmapID_ = mmapID;
}

Text MMKVImpl::GetString(const Text& k, const Text& defaultValue) {
    const Text stored = Serves(k) ? wraper_->GetString(*k) : std::nullopt;
    return stored ? stored : defaultValue;
}

void MMKVImpl::RemoveKey(const Text& k) {
    if (Serves(k)) wraper_->RemoveKey(*k);
}

void MMKVImpl::ClearAll() {
    if (wraper_) wraper_->ClearAll();
}

void MMKVImpl::Sync() {
    if (wraper_) wraper_->Sync();
}

void MMKVImpl::Close() {
    if (wraper_) wraper_->Close();
}

void MMKV::Init() {
    StoreState& state = State();
    if (state.isInitialized || state.isClosed) return;
    if (auto backend = MakeBackend()) {
        state.impl = std::make_shared<MMKVImpl>(std::move(backend));
        state.impl->mmkvWithID(kStoreId);
    }
    state.isInitialized = true;
}

bool MMKV::IsInitialized() {
    return State().isInitialized;
}

bool MMKV::IsClosed() {
    return !State().isInitialized || State().isClosed;
}

void MMKV::Close() {
    if (std::exchange(State().isClosed, true)) return;
    if (const auto impl = std::exchange(State().impl, nullptr)) impl->Close();
}

std::shared_ptr<MMKVImpl> MMKV::Impl() {
    if (State().isInitialized && !State().impl) tf::LogWarning("[mmkv] is not init.");
    return State().impl;
}

void MMKV::SetImpl(std::shared_ptr<MMKVImpl> impl) {
    State().impl = std::move(impl);
}

std::shared_ptr<MMKVImpl> MMKV::Store() {
    std::shared_ptr<MMKVImpl> impl = Impl();
    return impl ? impl : std::make_shared<MMKVImpl>();
}

}  // namespace TencentMMKV
