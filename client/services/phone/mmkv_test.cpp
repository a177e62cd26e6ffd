/*
 * Walks the key-value store through reading defaults, writing, key lookup, removal and syncing,
 * and logs the state after the steps. OnCreate opens the store, OnStart runs the whole sequence in
 * one go, and OnDestroy closes it. There are no assertions: the log has to be read to judge the
 * result.
 */
#include "client/services/phone/mmkv_test.h"

#include <fmt/core.h>

#include "client/services/bridge.h"
#include "client/shell/store/mmkv.h"

using TencentMMKV::MMKV;

namespace {

struct Values {
    bool flag = false;
    int32_t whole = 0;
    float single = 0.0f;
    double precise = 0.0;
    OptionalText text;
    OptionalText textOfEmptyKey;
};

// Reads the same keys at each step, so the logged blocks can be compared line by line. A default
// shows up only where its key is missing.
void LogStatus(std::string_view step, const Values& defaults = {}) {
    tf::LogInfo(fmt::format("[mmkv] {} status:\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}", step,
                            TrueOrFalse(MMKV::GetBool("key_bool", defaults.flag)),
                            MMKV::GetInt("key_int", defaults.whole), MMKV::GetFloat("key_float", defaults.single),
                            MMKV::GetDouble("key_double", defaults.precise),
                            MMKV::GetString("key_string", defaults.text).value_or(""),
                            MMKV::GetString("", defaults.textOfEmptyKey).value_or(""), MMKV::GetCount(),
                            MMKV::GetFileSize(), MMKV::GetActualSize()));
}

}  // namespace

void MMKVTest::OnCreate() {
    MMKV::Init();
}

void MMKVTest::OnStart() {
    tf::LogInfo(std::string("[mmkv] test start:") + TrueOrFalse(MMKV::IsInitialized()));
    // Without an implementation behind the store, the steps below are skipped.
    if (!MMKV::Impl()) return;
    LogStatus("step 1 empty");
    // On a store without these keys, step 1 logs 0 for key_int and this step logs 2. Keys that are
    // already present show their stored values in both.
    LogStatus("step 2 defalut", {true, 2, 3.0f, 4.0, "am a default string", "am a empty key string"});

    MMKV::SetBool("key_bool", true);
    MMKV::SetInt("key_int", 22);
    MMKV::SetFloat("key_float", 33.0f);
    MMKV::SetDouble("key_double", 44.0);
    MMKV::SetString("key_string", "am a store string");
    MMKV::SetString("", "am a empty key store string");
    LogStatus("step 3 get&set");
    tf::LogInfo(fmt::format("[mmkv] step 4 key detect status:\n haskey?'key_string':{0}\nhaskey?'':{1}",
                            TrueOrFalse(MMKV::HasKey("key_string")), TrueOrFalse(MMKV::HasKey(""))));

    MMKV::RemoveKey("key_float");
    // The float line falls back from 33 to the default 0, while the other values stay.
    LogStatus("step 5 remove float key");
    MMKV::Sync();
    tf::LogInfo(fmt::format("[mmkv] step 6 sync status:\n count:{0}\n size:{1}\n actualsize:{2}", MMKV::GetCount(),
                            MMKV::GetFileSize(), MMKV::GetActualSize()));
}

void MMKVTest::OnDestroy() {
    MMKV::Close();
}
