#include "client/shell/lua_shell.h"
#include "client/shell/store/mmkv.h"
#include "platform/script/binder.h"

namespace {

using TencentMMKV::MMKV;
using TencentMMKV::MMKVImpl;
using TencentMMKV::Text;

template <class Value>
auto WithOptionalDefault(Value (*get)(const Text&, Value)) {
    return [get](const Text& k, std::optional<Value> defaultValue) { return get(k, defaultValue.value_or(Value())); };
}

}  // namespace

void BindKeyValueStore(tf::LuaModule& lua) {
    // Scripts can only test it for nil and hand it back.
    lua.Class<MMKVImpl>("TencentMMKV.MMKVImpl");
    lua.Table("TencentMMKV.MMKV")
        .Static("Init", &MMKV::Init)
        .StaticProperty("IsInitialized", &MMKV::IsInitialized)
        .StaticProperty("IsClosed", &MMKV::IsClosed)
        .StaticProperty("MMKVImpl", &MMKV::Impl, &MMKV::SetImpl)
        .Static("GetBool", WithOptionalDefault(&MMKV::GetBool))
        .Static("GetInt", WithOptionalDefault(&MMKV::GetInt))
        .Static("GetFloat", WithOptionalDefault(&MMKV::GetFloat))
        .Static("GetDouble", WithOptionalDefault(&MMKV::GetDouble))
        .Static("GetString", &MMKV::GetString)
        .Static("SetBool", &MMKV::SetBool)
        .Static("SetInt", &MMKV::SetInt)
        .Static("SetFloat", &MMKV::SetFloat)
        .Static("SetDouble", &MMKV::SetDouble)
        .Static("SetString", &MMKV::SetString)
        .Static("HasKey", &MMKV::HasKey)
        .Static("RemoveKey", &MMKV::RemoveKey)
        .Static("ClearAll", &MMKV::ClearAll)
        .Static("Sync", &MMKV::Sync)
        .Static("Close", &MMKV::Close)
        .Static("GetCount", &MMKV::GetCount)
        .Static("GetFileSize", &MMKV::GetFileSize)
        .Static("GetActualSize", &MMKV::GetActualSize);
}
