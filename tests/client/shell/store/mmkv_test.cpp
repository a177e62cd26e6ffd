/*
 * Checks that stored values survive a restart and that a store which cannot work answers with
 * defaults. `Start` selects the platform, opens that platform's preferences folder and initialises
 * MMKV, so a second call with the same name reads back what the first one wrote. Settings and
 * preferences are shared by the process, which is why the fixture resets them.
 */
#include "client/shell/store/mmkv.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/shell/lua_shell.h"
#include "platform/host/settings.h"
#include "platform/scene/world.h"
#include "platform/script/lua_state.h"
#include "platform/storage/preferences.h"
#include "tests/platform/fixtures/log_capture.h"
#include "tests/support/folders.h"

namespace TencentMMKV {
namespace {

struct KeyValueStore : testing::Test {
    // This body runs before the members are destroyed, so the preferences have moved elsewhere by
    // the time `folder` goes.
    ~KeyValueStore() override {
        tf::Settings::Reset();
        tf::Prefs().Open();
    }

    // As a new process would.
    void Start(const char* platform) {
        world.emplace();
        tf::Settings::Set("platform", platform);
        // A folder for each platform keeps the values of the linux round out of the android round.
        tf::Prefs().Open(folder / platform);
        MMKV::Init();
    }

    testing_support::TempFolder folder;
    std::optional<tf::World> world;
};

TEST_F(KeyValueStore, ValuesOutlastTheProcessAndClearingSparesTheShellsSettings) {
    for (const char* platform : {"linux", "android"}) {
        SCOPED_TRACE(platform);
        const bool android = platform == std::string("android");
        Start(platform);
        // Written past MMKV, directly to the preferences: `ClearAll` must leave this key, the sole
        // one expected at the end.
        tf::Prefs().SetInt("MusicOnPrefs", 1);
        EXPECT_TRUE(MMKV::SetBool("b", true) && MMKV::SetInt("i", -3) && MMKV::SetFloat("f", 0.1f) &&
                    MMKV::SetDouble("d", 0.1) && MMKV::SetString("", "text"));
        EXPECT_FALSE(MMKV::SetInt(std::nullopt, 1) || MMKV::SetString("s", std::nullopt));

        Start(platform);
        EXPECT_TRUE(MMKV::GetBool("b"));
        EXPECT_EQ(MMKV::GetInt("i"), -3);
        EXPECT_EQ(MMKV::GetFloat("f"), 0.1f);
        EXPECT_EQ(MMKV::GetDouble("d"), 0.1);
        EXPECT_EQ(MMKV::GetString(""), "text");
        // Android counts all five values, the one under the empty key included; linux reports 0
        // although the values can be read.
        EXPECT_EQ(MMKV::GetCount(), android ? 5 : 0);
        // A missing entry gives 0 and not the caller's 7; the 7 comes back when there is no key at
        // all.
        EXPECT_EQ(MMKV::GetInt("missing", 7), 0);
        EXPECT_EQ(MMKV::GetInt(std::nullopt, 7), 7);
        EXPECT_EQ(MMKV::GetString("missing", "default"), android ? "default" : "");
        MMKV::RemoveKey("i");
        EXPECT_TRUE(MMKV::HasKey("b") && !MMKV::HasKey("i"));
        MMKV::ClearAll();

        Start(platform);
        EXPECT_THAT(tf::Prefs().KeysStartingWith(""), testing::ElementsAre("MusicOnPrefs"));
    }
}

TEST_F(KeyValueStore, OnIosAndAfterClosingEveryOperationGivesItsDefault) {
    for (const char* platform : {"ios", "linux"}) {
        Start(platform);
        const testing_support::LogCapture log;
        tf::LuaState lua;
        BindKeyValueStore(lua.Module());
        // On ios there is no `MMKVImpl`, so the block in the middle is skipped. On linux the store
        // works until `Close`, and a later `Init` does not reopen it. Both then have to give the
        // same answers.
        EXPECT_TRUE(lua.Run(R"(
            local MMKV = TencentMMKV.MMKV
            assert(MMKV.IsInitialized and not MMKV.IsClosed)
            if MMKV.MMKVImpl then
                assert(MMKV.SetInt("i", 1) and MMKV.GetInt("i") == 1)
                MMKV.Close()
                MMKV.Init()
                assert(MMKV.IsClosed)
            end
            assert(MMKV.GetInt("i", 7) == 7 and MMKV.GetString("s") == nil)
            assert(not MMKV.SetInt("i", 2) and not MMKV.HasKey("i") and MMKV.GetCount() == -1))"));
        EXPECT_THAT(log.problems,
                    testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each("[mmkv] is not init.")));
    }
}

}  // namespace
}  // namespace TencentMMKV
