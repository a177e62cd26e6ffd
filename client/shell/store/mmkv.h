// The key-value store in which the scripts keep small typed values. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/shell/store/mmkv_wrapper.h"

namespace TencentMMKV {

using Text = std::optional<std::string>;

// Forwards to a backend. For a null key, or without a backend, reads give their default, writes and HasKey false, and
// the sizes -1. A key that is merely missing reads as the backend's zero value, not as the default.
class MMKVImpl {
public:
    explicit MMKVImpl(std::unique_ptr<IMMKVWraper> wraper = nullptr);

    // The id, when that store could be opened.
    Text mmkvWithID(const std::string& mmapID);
    Text mmkvWithID(const std::string& mmapID, const std::string& crptKey);
    Text mmkvWithID(const std::string& mmapID, const std::string& crptKey, const std::string& relativePath);
    const Text& MMKVmmapID() const { return mmapID_; }

    bool GetBool(const Text& k, bool defaultValue) { return Serves(k) ? wraper_->GetBool(*k) : defaultValue; }
    int32_t GetInt(const Text& k, int32_t defaultValue) { return Serves(k) ? wraper_->GetInt(*k) : defaultValue; }
    float GetFloat(const Text& k, float defaultValue) { return Serves(k) ? wraper_->GetFloat(*k) : defaultValue; }
    double GetDouble(const Text& k, double defaultValue) { return Serves(k) ? wraper_->GetDouble(*k) : defaultValue; }
    // Also the default when the backend answers null.
    Text GetString(const Text& k, const Text& defaultValue);

    bool SetBool(const Text& k, bool v) { return Serves(k) && wraper_->SetBool(*k, v); }
    bool SetInt(const Text& k, int32_t v) { return Serves(k) && wraper_->SetInt(*k, v); }
    bool SetFloat(const Text& k, float v) { return Serves(k) && wraper_->SetFloat(*k, v); }
    bool SetDouble(const Text& k, double v) { return Serves(k) && wraper_->SetDouble(*k, v); }
    bool SetString(const Text& k, const Text& v) { return Serves(k) && v && wraper_->SetString(*k, *v); }

    bool HasKey(const Text& k) { return Serves(k) && wraper_->HasKey(*k); }
    void RemoveKey(const Text& k);
    void ClearAll();
    void Sync();
    void Close();

    int GetCount() { return wraper_ ? wraper_->GetCount() : -1; }
    int GetFileSize() { return wraper_ ? wraper_->GetFileSize() : -1; }
    int GetActualSize() { return wraper_ ? wraper_->GetActualSize() : -1; }

private:
    bool Serves(const Text& k) const { return wraper_ && k; }

    std::unique_ptr<IMMKVWraper> wraper_;
    Text mmapID_;
};

// Before Init, on iOS and after Close it answers as an MMKVImpl without a backend.
class MMKV {
public:
    // Once: it does not reopen a closed store.
    static void Init();
    static bool IsInitialized();
    static bool IsClosed();
    static void Close();

    // Null without a backend; after Init that also logs a warning.
    static std::shared_ptr<MMKVImpl> Impl();
    static void SetImpl(std::shared_ptr<MMKVImpl> impl);

    static bool GetBool(const Text& k, bool defaultValue = false) { return Store()->GetBool(k, defaultValue); }
    static int32_t GetInt(const Text& k, int32_t defaultValue = 0) { return Store()->GetInt(k, defaultValue); }
    static float GetFloat(const Text& k, float defaultValue = 0) { return Store()->GetFloat(k, defaultValue); }
    static double GetDouble(const Text& k, double defaultValue = 0) { return Store()->GetDouble(k, defaultValue); }
    static Text GetString(const Text& k, const Text& defaultValue = {}) { return Store()->GetString(k, defaultValue); }

    static bool SetBool(const Text& k, bool v) { return Store()->SetBool(k, v); }
    static bool SetInt(const Text& k, int32_t v) { return Store()->SetInt(k, v); }
    static bool SetFloat(const Text& k, float v) { return Store()->SetFloat(k, v); }
    static bool SetDouble(const Text& k, double v) { return Store()->SetDouble(k, v); }
    static bool SetString(const Text& k, const Text& v) { return Store()->SetString(k, v); }

    static bool HasKey(const Text& k) { return Store()->HasKey(k); }
    static void RemoveKey(const Text& k) { Store()->RemoveKey(k); }
    static void ClearAll() { Store()->ClearAll(); }
    static void Sync() { Store()->Sync(); }

    static int GetCount() { return Store()->GetCount(); }
    static int GetFileSize() { return Store()->GetFileSize(); }
    static int GetActualSize() { return Store()->GetActualSize(); }

private:
    // Never null.
    static std::shared_ptr<MMKVImpl> Store();
};

}  // namespace TencentMMKV
