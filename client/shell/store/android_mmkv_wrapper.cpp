#include "client/shell/store/mmkv_wrapper.h"
#include "platform/host/phone/java_bridge.h"

namespace TencentMMKV {
namespace {

constexpr const char* kJavaClass = "com.tencent.mmkv.MMKV";
constexpr int32_t kSingleProcessMode = 1;

class AndroidMMKVWraper final : public IMMKVWraper {
public:
    void Initialize() override {
        if (!wrapper_) wrapper_ = tf::JavaBridge::FindClass(kJavaClass);
    }

    bool mmkvWithID(const std::string& id) override { return Open({id}); }
    bool mmkvWithID(const std::string& id, const std::string& key) override {
        return Open({id, kSingleProcessMode, key});
    }
    bool mmkvWithID(const std::string& id, const std::string& key, const std::string& path) override {
        return Open({id, kSingleProcessMode, key, path});
    }

    bool GetBool(const std::string& k) override { return Call<bool>("decodeBool", {k}); }
    int32_t GetInt(const std::string& k) override { return Call<int32_t>("decodeInt", {k}); }
    float GetFloat(const std::string& k) override { return static_cast<float>(Call<double>("decodeFloat", {k})); }
    double GetDouble(const std::string& k) override { return Call<double>("decodeDouble", {k}); }

    std::optional<std::string> GetString(const std::string& k) override {
        const tf::JavaValue value = Send("decodeString", {k});
        const auto* text = std::get_if<std::string>(&value);
        return text ? std::optional(*text) : std::nullopt;
    }

    bool SetBool(const std::string& k, bool v) override { return Call<bool>("encode", {k, v}); }
    bool SetInt(const std::string& k, int32_t v) override { return Call<bool>("encode", {k, v}); }
    bool SetFloat(const std::string& k, float v) override { return Call<bool>("encode", {k, double{v}}); }
    bool SetDouble(const std::string& k, double v) override { return Call<bool>("encode", {k, v}); }
    bool SetString(const std::string& k, const std::string& v) override { return Call<bool>("encode", {k, v}); }

    bool HasKey(const std::string& k) override { return Call<bool>("containsKey", {k}); }
    void RemoveKey(const std::string& k) override { Send("removeValueForKey", {k}); }
    void ClearAll() override { Send("clearAll"); }
    void Sync() override { Send("sync"); }

    void Close() override {
        Send("close");
        mmkvobj_ = nullptr;
    }

    int GetCount() override { return Call<int32_t>("count"); }
    int GetFileSize() override { return Call<int32_t>("totalSize"); }
    int GetActualSize() override { return 0; }

private:
    bool Open(const tf::JavaArguments& arguments) {
        const tf::JavaValue store = wrapper_ ? wrapper_->Call("mmkvWithID", arguments) : tf::JavaValue();
        const auto* object = std::get_if<const tf::JavaObject*>(&store);
        mmkvobj_ = object ? *object : nullptr;
        return mmkvobj_ != nullptr;
    }

    // Without an open store these two do nothing, and give null or zero.
    tf::JavaValue Send(std::string_view method, const tf::JavaArguments& arguments = {}) const {
        return mmkvobj_ ? mmkvobj_->Call(method, arguments) : tf::JavaValue();
    }

    template <class Result>
    Result Call(std::string_view method, const tf::JavaArguments& arguments = {}) const {
        return mmkvobj_ ? mmkvobj_->Call<Result>(method, arguments) : Result();
    }

    const tf::JavaObject* wrapper_ = nullptr;
    const tf::JavaObject* mmkvobj_ = nullptr;
};

}  // namespace

std::unique_ptr<IMMKVWraper> MakeAndroidMMKVWraper() {
    return std::make_unique<AndroidMMKVWraper>();
}

}  // namespace TencentMMKV
