// The backends of the key-value store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace TencentMMKV {

// A missing key reads as the backend's own zero value. Writes answer whether they were stored.
class IMMKVWraper {
public:
    virtual ~IMMKVWraper() = default;

    virtual void Initialize() = 0;
    virtual bool mmkvWithID(const std::string& mmapID) = 0;
    virtual bool mmkvWithID(const std::string& mmapID, const std::string& crptKey) = 0;
    virtual bool mmkvWithID(const std::string& mmapID, const std::string& crptKey, const std::string& relativePath) = 0;

    virtual bool GetBool(const std::string& k) = 0;
    virtual int32_t GetInt(const std::string& k) = 0;
    virtual float GetFloat(const std::string& k) = 0;
    virtual double GetDouble(const std::string& k) = 0;
    virtual std::optional<std::string> GetString(const std::string& k) = 0;

    virtual bool SetBool(const std::string& k, bool v) = 0;
    virtual bool SetInt(const std::string& k, int32_t v) = 0;
    virtual bool SetFloat(const std::string& k, float v) = 0;
    virtual bool SetDouble(const std::string& k, double v) = 0;
    virtual bool SetString(const std::string& k, const std::string& v) = 0;

    virtual bool HasKey(const std::string& k) = 0;
    virtual void RemoveKey(const std::string& k) = 0;
    virtual void ClearAll() = 0;
    virtual void Sync() = 0;
    virtual void Close() = 0;

    virtual int GetCount() = 0;
    virtual int GetFileSize() = 0;
    virtual int GetActualSize() = 0;
};

// AndroidMMKVWraper: the Java class "com.tencent.mmkv.MMKV". A call that fails there throws.
std::unique_ptr<IMMKVWraper> MakeAndroidMMKVWraper();

// DefaultMMKVWrapper: the preferences, saved at every change. There is one store, whatever its id.
std::unique_ptr<IMMKVWraper> MakeDefaultMMKVWrapper();

}  // namespace TencentMMKV
