#include <chrono>

#include <gmock/gmock.h>

#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class LuaHost : public testing_support::ClientTest {
protected:
    LuaHost() { StartBare(); }
};

// A function of each frame that had to be stopped is called no more, and says so once, even where a pcall at its end
// caught the stop and it returned; one that fails otherwise is called in every frame, as before.
TEST_F(LuaHost, AFunctionOfEachFrameThatWasStoppedIsCalledNoMore) {
    ASSERT_TRUE(RunLua(R"(
        package.loaded["lua/main"], updates, lates = true, 0, 0
        function Awake() end
        function Start() end
        function Update()
            updates = updates + 1
            if updates == 2 then return pcall(function() while true do end end) end
        end
        function LateUpdate()
            lates = lates + 1
            if lates == 3 then while true do end end
            error('late ' .. lates)
        end)"));
    GameApp::App().LuaMgr->RunLua();
    Lua().LimitCallTime(100ms);
    Frames(5);
    EXPECT_EQ(Eval("updates"), "2");
    EXPECT_EQ(Eval("lates"), "3");
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("late 1"), HasSubstr("Update was stopped, and is called no more"),
                                          HasSubstr("late 2"), HasSubstr("ran for more than 0.1 s"),
                                          HasSubstr("LateUpdate was stopped, and is called no more")));
}

// The collector's housekeeping waits while something holds it each frame, as a battle's board in motion does, and
// runs in the first frame that none holds, or once half a minute has passed since its last round even while held.
TEST_F(LuaHost, TheCollectorsHousekeepingWaitsWhileHeldWithinABound) {
    ASSERT_TRUE(RunLua(R"(
        package.loaded["lua/main"] = true
        function Awake() end
        function Start() end
        -- Only the housekeeping's steps collect now.
        collectgarbage("stop")
        function Drop() dropped = setmetatable({{}}, {__mode = "v"}) end)"));
    GameApp::App().LuaMgr->RunLua();
    const auto passHeld = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            LuaMananger::HoldHousekeeping();
            Frames(1);
        }
    };
    ASSERT_TRUE(RunLua("Drop()"));
    passHeld(10);
    EXPECT_EQ(Eval("dropped[1] ~= nil"), "true");
    Pass(0.1f);
    EXPECT_EQ(Eval("dropped[1] == nil"), "true");

    ASSERT_TRUE(RunLua("Drop()"));
    passHeld(29);
    EXPECT_EQ(Eval("dropped[1] ~= nil"), "true");
    passHeld(2);
    EXPECT_EQ(Eval("dropped[1] == nil"), "true");
}

}  // namespace
