#include "client/shell/store/mmkv_wrapper.h"
#include "platform/storage/preferences.h"

namespace TencentMMKV {
namespace {

using tf::Prefs;

// Keeps the scripts' keys apart from the shell's own settings.
const std::string kPrefix = "mmkv/";

class DefaultMMKVWrapper final : public IMMKVWraper {
public:
    void Initialize() override {}
    bool mmkvWithID(const std::string&) override { return true; }
    bool mmkvWithID(const std::string&, const std::string&) override { return true; }
    bool mmkvWithID(const std::string&, const std::string&, const std::string&) override { return true; }

    bool GetBool(const std::string& k) override { return GetInt(k) == 1; }
    int32_t GetInt(const std::string& k) override { return Prefs().GetInt(kPrefix + k); }
    float GetFloat(const std::string& k) override { return Prefs().GetFloat(kPrefix + k); }
    double GetDouble(const std::string& k) override { return Prefs().GetDouble(kPrefix + k); }
    std::optional<std::string> GetString(const std::string& k) override { return Prefs().GetString(kPrefix + k); }

    bool SetBool(const std::string& k, bool v) override { return SetInt(k, v ? 1 : 0); }
    bool SetInt(const std::string& k, int32_t v) override { return Store(&tf::Preferences::SetInt, k, v); }
    bool SetFloat(const std::string& k, float v) override { return Store(&tf::Preferences::SetFloat, k, v); }
    bool SetDouble(const std::string& k, double v) override { return Store(&tf::Preferences::SetDouble, k, v); }
    bool SetString(const std::string& k, const std::string& v) override {
        return Store(&tf::Preferences::SetString, k, v);
    }

    bool HasKey(const std::string& k) override { return Prefs().HasKey(kPrefix + k); }

    void RemoveKey(const std::string& k) override {
        Prefs().DeleteKey(kPrefix + k);
        Sync();
    }

    void ClearAll() override {
        for (const std::string& key : Prefs().KeysStartingWith(kPrefix)) Prefs().DeleteKey(key);
        Sync();
    }

    void Sync() override { Prefs().Save(); }
    void Close() override {}

    int GetCount() override { return 0; }
    int GetFileSize() override { return 0; }
    int GetActualSize() override { return 0; }

private:
    template <class Value>
    static bool Store(void (tf::Preferences::*set)(const std::string&, Value), const std::string& k, const Value& v) {
        (Prefs().*set)(kPrefix + k, v);
        return Prefs().Save();
    }
};

}  // namespace

std::unique_ptr<IMMKVWraper> MakeDefaultMMKVWrapper() {
    return std::make_unique<DefaultMMKVWrapper>();
}

}  // namespace TencentMMKV
