/*
 * Runs Lua text against the engine's bindings and checks values, writes, lifetimes, refusals and
 * hostile calls. The fixture binds the engine into a Lua state and runs kPrelude, whose functions
 * share the globals M, d and pool with later scripts; LEVEL must be set before Load. Relay passes
 * engine messages to the global receiver, so a test acts from inside a delivery by defining that
 * function. The last part lists the bound members from the binder's own records and calls them
 * with random arguments at four moments.
 */
#include "client/battle/lua/lua_engine.h"

#include <gmock/gmock.h>

#include "platform/script/binder.h"
#include "platform/script/runtime.h"
#include "tests/engine/fixtures/battle.h"
#include "tests/platform/fixtures/log_capture.h"
#include "tools/sim/invariants.h"
#include "tools/sim/player.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Load sets the seed before it reads the level, so that runs repeat. Start runs ten frames after
// gameStart, enough for the default level to reach GameState_WaitSwap. After exitGame a script has
// to call Load or Start again, since d and pool are set there.
constexpr const char* kPrelude = R"(
    M = MatchThree
    function Load()
        d = M.GameDirector.getInstance()
        d:setChessBoardSeed(1, true)
        d:loadLevelData(LEVEL, M.MatchVec2(0, 0))
        pool = d._level
    end
    function Step(frames)
        for _ = 1, frames do d:matchGameLoop(1 / 60) end
    end
    function Start()
        Load()
        d:gameStart()
        Step(10)
    end)";

// Calls the global `receiver` inside each delivery, as a battle's relay does.
class Relay : public MsgDispatchDelegate {
public:
    explicit Relay(tf::LuaState& lua) : lua_(lua) { MsgDispatch::getInstance().registMsgReceive(this); }
    void receiveMsg(MsgDispatchType type, const MsgBase&) override {
        // Looked up at each delivery, so a script may set, replace or clear receiver between two
        // messages. It gets the type alone, not the data of the message.
        if (const tf::LuaValue receiver = lua_.Global("receiver")) receiver.Call(type);
    }

private:
    tf::LuaState& lua_;
};

class EngineInLua : public EngineTest {
protected:
    EngineInLua() {
        // Bound first, because kPrelude reads the global MatchThree as it runs.
        BindEngine(lua.Module());
        lua.Run(kPrelude);
        // Moving the A at (2, 1) down into the bottom row AABDC makes AAA, the swap that several
        // tests play.
        UseLevel(Level{"DEDCE", "CDECB", "BCAED", "AABDC"}.Element({4, 0}, Ele_Ice, 2).Mission(Mission_ColorA, 50));
    }
    // The body of a destructor runs before the members go, so the engine is reset while the Lua
    // state and the relay still exist.
    ~EngineInLua() override { ResetEngine(); }

    void UseLevel(const Level& level) { lua.Run("LEVEL = [==[" + level.Text() + "]==]"); }
    std::string Eval(std::string_view expression) { return lua.Evaluate(expression).ToString(); }
    // Empty when the text runs to its end.
    std::string ErrorOf(std::string_view source) { return lua.Run(source) ? "" : lua.LastError(); }

    LogCapture log;
    tf::LuaState lua;
    // Declared last and so destroyed first, before the state that it holds by reference.
    Relay relay{lua};
};

TEST_F(EngineInLua, AScriptPlaysTheMoveThatTheEngineSuggests) {
    // The chain has three pieces, as the A from (2, 1) joins those at (0, 0) and (1, 0). Then 600
    // frames of 1/60 s give the match and its falls ten seconds to finish.
    EXPECT_EQ(ErrorOf(R"(
        Start()
        assert(d.MatchState == M.GameState.GameState_WaitSwap)
        local swap = d:fixedMatchSwap(2, 1, 2, 0)
        local chains = d:getMatchChainOfSwap(swap)
        assert(#chains == 1 and #chains[1].piecesList == 3)
        assert(chains[1].ChainPiecesType == M.PiecesType.PiecesType_A)
        assert(d:trySwapPieces(swap.PiecesA.Column, swap.PiecesA.Row, swap.PiecesB.Column, swap.PiecesB.Row))
        Step(600))"),
              "");
    EXPECT_EQ(Eval("d:getRemainStep()"), "19");
    // At least 3 and not exactly 3, since falling pieces may match more of the colour.
    EXPECT_EQ(Eval("d:getMissionProgress()[M.MissionTypeEnum.Mission_ColorA] >= 3"), "true");
}

TEST_F(EngineInLua, ValuesCrossAsNumbersTablesAndObjects) {
    ASSERT_EQ(ErrorOf("Start()"), "");
    // Cells cross as plain tables with column and row, and Equals is false for them even when the
    // numbers are the same. Lists count from 1, while the board is keyed by column and then row
    // from 0. The two bottom rows are BCAED over AABDC, so _chessBoard[0][1] is a B, type 2. A
    // piece fetched twice compares equal, and a cell off the board gives nil.
    const std::pair<const char*, const char*> cases[] = {
        {"M.MyElement.Ele_None", "-9999"},
        {"M.MsgDispatchType.Msg_GameOver", "83"},
        {"(M.MatchVec2(1, 2) * 2 + M.MatchVec2(1, 0)) == M.MatchVec2(3, 4)", "true"},
        {"M.MatchVec2(3, 4):distance(M.MatchVec2())", "5.0"},
        {"M.MatchVec2(1, 2):Equals(M.MatchVec2(1, 2.000001))", "true"},
        {"M.MatchVec2(1, 2):Equals({column = 1, row = 2})", "false"},
        {"M.MatchVec2(1, 2):Equals(M.MatchDefine.FourCoorDirectionList[1])", "false"},
        {"M.MatchVec2(0, 0) == M.MatchDefine.FourCoorDirectionList[1]", "false"},
        {"M.MatchDefine.FourCoorDirectionList[2].row", "-1"},
        {"d:piecesAtColumnRow(0, 1).PiecesType", "2"},
        {"d:piecesAtColumnRow(0, 1) == pool._chessBoard[0][1]", "true"},
        {"d:piecesAtColumnRow(5, 0)", "nil"},
        {"d:getFixedElement(M.MyElement.Ele_Ice, 4, 0).ItemLevel", "2"},
        {"d:itemsAtColumnRow(4, 0):getBottomOrderItem().ItemType == M.ItemTypeEnum.ItemType_IceCake", "true"},
        {"d:loadElementTypeWithData(LEVEL)[M.MyElement.Ele_Ice]", "1"},
        {"select(2, pool:getDecodeColumnRow(M.MatchDataPool.getEncodeColumnRow(3, 2)))", "2"},
        {"#pool:getSingleRoundPos({column = 0, row = 0}, false)", "2"},
        {"select(2, d:randomChangeToEffectPieces({{M.PiecesEffectType.PiecesEffect_Bomb, 23}}))[1][2]", "3"},
    };
    for (const auto& [expression, value] : cases) EXPECT_EQ(Eval(expression), value) << expression;
}

TEST_F(EngineInLua, WritesReachTheEngine) {
    ASSERT_EQ(ErrorOf(R"(
        Start()
        M.MatchConfig.Cof_SwapPiecesTime = 0.5
        M.MatchConfig.Cof_CompleteMissionDelayTimeInfo = {[1] = 2}
        pool.RemainStep = 7
        pool.missionTargetList = {[3] = 30, [1] = 10, [2] = 20}
        pool.fixedDropOutDataList = {[3] = {{2, 0}, {4, 1}}}
        d:increaseSkill(M.SkillTypeEnum.SkillType_Create_BombEffect, M.PiecesType.PiecesType_B, 9))"),
              "");
    const GameDirector& director = GameDirector::getInstance();
    EXPECT_EQ(MatchConfig::Cof_SwapPiecesTime, 0.5f);
    EXPECT_EQ(MatchConfig::Cof_CompleteMissionDelayTimeInfo.at(1), 2);
    EXPECT_EQ(director.getRemainStep(), 7);
    EXPECT_EQ(director.getSkillCollectPiecesType(), PiecesType_B);
    // Lua promises no order for the keys of a table, so the targets must be sorted as they cross:
    // written as 3, 1, 2, they arrive as 1, 2, 3.
    const OrderedMap<MissionTypeEnum, int> inKeyOrder{{Mission_ColorA, 10}, {Mission_ColorB, 20}, {Mission_ColorC, 30}};
    EXPECT_EQ(director.getMissionTarget(), inKeyOrder);
    EXPECT_THAT(director.sharedLevel()->fixedDropOutDataList,
                ElementsAre(Pair(3, ElementsAre(Pair(2, 0), Pair(4, 1)))));
    EXPECT_EQ(Eval("pool.fixedDropOutDataList[3][2][1]"), "4");
}

TEST_F(EngineInLua, WhatBelongsToAFinishedBattleIsAnErrorToUse) {
    ASSERT_EQ(ErrorOf("Start() old = {d = d, pool = pool, piece = d:piecesAtColumnRow(0, 0)}"), "");
    // A view that still holds a piece keeps the whole pool alive.
    const auto held = GameDirector::getInstance().sharedLevel();
    // This puts a new director and level into d and pool, while old keeps the first ones.
    ASSERT_EQ(ErrorOf("d:exitGame() Start()"), "");
    // The last two hand an old piece to the new battle: arguments are checked as well as the
    // object that is called.
    for (const char* use : {"old.d:getRemainStep()", "return old.pool.RemainStep", "return old.piece.Column",
                            "d:checkPiecesCouldSwap(old.piece)", "pool:addPiecesAtColumnRow(old.piece, 0, 0)"}) {
        EXPECT_NE(ErrorOf(use), "") << use;
    }
}

// A stack of items is a cell of the board, which is laid out anew as a level loads.
TEST_F(EngineInLua, AStackOfItemsFromAnEarlierLayoutIsAnErrorToUse) {
    // The board is laid out by initData alone or as part of Load, and either must turn a stack
    // fetched earlier into an error.
    for (const char* layout : {"pool:initData()", "Load()"}) {
        ASSERT_EQ(ErrorOf("d = M.GameDirector.getInstance() pool = d._level pool:initData()"), "");
        ASSERT_EQ(ErrorOf("held = d:itemsAtColumnRow(1, 1) held:getWholeItems()"), "");
        ASSERT_EQ(ErrorOf(layout), "") << layout;
        EXPECT_THAT(ErrorOf("held:getWholeItems()"), HasSubstr("laid out again")) << layout;
        // A stack fetched after the layout works, so the error belongs to the old object and not
        // to the cell.
        EXPECT_EQ(ErrorOf("d:itemsAtColumnRow(1, 1):getWholeItems()"), "") << layout;
        ASSERT_EQ(ErrorOf("d:exitGame()"), "");
    }
}

// The same sizes as the level reader takes.
TEST_F(EngineInLua, AScriptSetsOnlyTheBoardSizesThatALevelMayHave) {
    // Each entry completes a chunk that ends in "P.", which is why the longer ones name P again.
    // Counts go up to 256 columns and 16 rows, and 0 columns are refused. S_EndColumn is an index,
    // so it stops at 255, one below the largest count.
    const std::pair<const char*, bool> cases[] = {
        {"TotalNumRows = 9; P.TotalNumColumns = 256", true},
        {"TotalNumColumns = 257", false},
        {"TotalNumColumns = 0", false},
        {"TotalNumRows = 16; P.TotalNumColumns = 256", true},
        {"TotalNumRows = 17", false},
        {"S_EndColumn = 255", true},
        {"S_EndColumn = 256", false},
        {"S_StartRow = -1", false},
    };
    for (const auto& [assignment, taken] : cases) {
        EXPECT_EQ(ErrorOf(std::string("P = M.MatchDataPool; P.") + assignment).empty(), taken) << assignment;
    }
    // Refused values leave the earlier ones in place: 256 columns times 16 rows.
    EXPECT_EQ(Eval("M.MatchDataPool.TotalNumColumns * M.MatchDataPool.TotalNumRows"), "4096");
}

TEST_F(EngineInLua, ACallAtTheWrongTimeIsRefused) {
    EXPECT_THAT(ErrorOf("M.GameDirector.getInstance():increaseStepToContinue(5)"), HasSubstr("no level is loaded"));
    // The receiver makes its list anew for each message, so the checks below see the last
    // delivery. The three calls would end the battle or run the engine inside its own frame and
    // are refused, while getRemainStep may still be read.
    ASSERT_EQ(ErrorOf(R"(
        Start()
        function receiver()
            refusals = {}
            for _, name in ipairs{"exitGame", "matchGameLoop", "tryClickEffectPiecesMatch"} do
                refusals[#refusals + 1] = select(2, pcall(d[name], d, 1, 1))
            end
            stepsSeen = d:getRemainStep()
        end
        d:trySwapPieces(2, 1, 2, 0))"),
              "");
    EXPECT_THAT(Eval("refusals[1]"), HasSubstr("inside the engine's frame"));
    EXPECT_EQ(Eval("#refusals .. ' ' .. stepsSeen"), "3 20");
    // No frame has run since trySwapPieces, so the swap is still under way and its pieces may not
    // be deleted.
    EXPECT_THAT(ErrorOf("pool:deletePieces(d:piecesAtColumnRow(2, 0))"), HasSubstr("the board is moving"));
    EXPECT_THAT(ErrorOf("M.MatchDataPool.TotalNumRows = 40"), HasSubstr("a level is loaded"));
}

// Every command that a receiver may call, with cells of the level below; the frame goes on after each.
constexpr const char* kCommandsInReceivers = R"(
    local function cell() return math.random(0, 5), math.random(0, 5) end
    local commands = {
        function() d:useHammerItem(cell()) end,
        function() d:useCrossMatchItem(cell()) end,
        function() d:useBombPropAtColumnRow(cell()) end,
        function() d:useShuffleItem() end,
        function() d:useRandomMatchProp() end,
        function()
            local column, row = cell()
            d:trySwapPieces(column, row, column + 1, row)
        end,
        function()
            local column, row = cell()
            d:useForceSwapItem(column, row, column, row + 1)
        end,
        function()
            local swap = d:randomSwapOnceAI()
            if swap and swap.PiecesB then
                d:trySwapPieces(swap.PiecesA.Column, swap.PiecesA.Row, swap.PiecesB.Column, swap.PiecesB.Row)
            end
        end,
        function() d:operatePiecesStrikeMatch(true) end,
        function() d:createControlWithElement(M.MyElement.Ele_Chocolate) end,
        function() d.MatchState = d.MatchState end,
    }
    math.randomseed(7)
    calls, refusals = 0, 0
    function receiver()
        if math.random(4) ~= 1 then return end
        calls = calls + 1
        local done, fault = pcall(commands[math.random(#commands)])
        if not done then
            refusals = refusals + 1
            print(fault)
        end
    end
    function Move()
        local swap = d:randomSwapOnceAI()
        if swap.PiecesB then
            d:trySwapPieces(swap.PiecesA.Column, swap.PiecesA.Row, swap.PiecesB.Column, swap.PiecesB.Row)
        else
            d:tryClickEffectPiecesMatch(swap.PiecesA.Column, swap.PiecesA.Row)
        end
    end)";

// Each attack is a function of a list of arguments, for one function or property of a bound class.
constexpr const char* kAttacks = R"(
    local objects = {
        GameDirector = function() return d end,
        MatchDataPool = function() return pool end,
        MatchVec2 = function() return M.MatchVec2(1, 2) end,
        MatchDefine = function() return M.MatchDefine() end,
        MatchItem = function() return d:itemsAtColumnRow(1, 1) end,
        ItemBase = function() return d:getFixedElement(M.MyElement.Ele_Ice, 1, 1) end,
        ItemTransBoard = function() return d:getTransBoardList()[1] end,
    }
    local function piece() return d:piecesAtColumnRow(math.random(0, 5), math.random(0, 5)) end
    local function constant(value) return function() return value end end
    local function small() return math.random(-1, 7) end
    local function cell() return {column = small(), row = small()} end
    local function oneOf(...)
        local values = {...}
        return function() return values[math.random(#values)] end
    end
    local number = oneOf(0, 1, -1, 2, 40, 101, -9999, 9999999, -9999999, 2147483647, -2147483648, 1e30, 0.25, 0 / 0)
    local makers = {
        small, small, small, small, number, number, oneOf(true, false), constant(nil), constant("x"), constant({}),
        constant(print), piece, cell, objects.ItemBase, objects.MatchVec2, function() return stale end,
        function() return {cell(), cell()} end,
        function() return {small(), number()} end,
        function() return {{small(), number()}} end,
        function() return {[small()] = number()} end,
        function() return {PiecesA = piece(), PiecesB = piece()} end,
    }
    local function arguments(count)
        local list = {n = count}
        -- Most members take whole numbers, and a list that is all wrong never gets past the first check.
        local kind = math.random(4)
        for i = 1, count do
            list[i] = (kind == 1 and small or kind == 2 and oneOf(small, number)() or makers[math.random(#makers)])()
        end
        return table.unpack(list, 1, count)
    end

    accepted = 0
    local function attack(class, kind, name)
        local target = kind:find("static") and M[class] or (objects[class] or piece)()
        for _ = 1, 25 do
            local taken = pcall(function()
                if kind == "method" then return target[name](target, arguments(math.random(0, 6))) end
                if kind == "static" then return target[name](arguments(math.random(0, 4))) end
                local _ = target[name]
                target[name] = arguments(1)
            end)
            if taken then accepted = accepted + 1 end
        end
    end

    function Attack(class, kind, name, moment)
        math.randomseed(#name * 31 + name:byte(-1) + moment)
        stale = d and select(2, pcall(piece))
        M.GameDirector.getInstance():exitGame()
        d = M.GameDirector.getInstance()
        pool = d._level
        local before = kind == "static field" and M[class][name]
        local function go() pcall(attack, class, kind, name) end
        if moment == 1 then
            go()
            pcall(Start)
        else
            Start()
        end
        if moment == 2 then go() end
        if moment == 3 then
            local left = 6
            receiver = function()
                left = left - 1
                if left >= 0 then go() end
            end
        end
        pcall(function()
            d:useCrossMatchItem(1, 1)
            Step(40)
            if moment == 4 then go() end
            Step(100)
            local swap = d:randomSwapOnceAI()
            d:trySwapPieces(swap.PiecesA.Column, swap.PiecesA.Row, swap.PiecesB.Column, swap.PiecesB.Row)
            Step(60)
        end)
        receiver = nil
        if class == "MatchConfig" or class == "MatchDefine" then
            M.GameDirector.getInstance():exitGame()
            if kind == "static field" then M[class][name] = before end
        end
    end)";

// The kind is one of method, static, field and static field, the words by which the Attack script
// decides how to reach the member.
struct BoundMember {
    std::string type;
    std::string kind;
    std::string name;
};

// Asks the binder itself, so that a new binding is attacked without being listed here.
struct MemberList {
    std::vector<BoundMember> members;
};

}  // namespace

// A specialization has to stand in a namespace that encloses tf, so the unnamed one is closed
// above and opened again below.
template <>
struct tf::Marshal<MemberList> {
    // Accepts whatever value it is asked about, since Get ignores the value and uses the state
    // alone to find the binder's records. The test goes through M just to get here.
    static bool Is(lua_State*, int) { return true; }
    static MemberList Get(lua_State* state, int) {
        constexpr std::string_view kPrefix = "MatchThree.";
        MemberList list;
        for (const lua::ClassInfo& type : lua::Runtime::Of(state).classes) {
            if (!type.name.starts_with(kPrefix)) continue;
            const std::string name = type.name.substr(kPrefix.size());
            // Overloads share one key, so a name is listed once however many it has, and the
            // random arguments decide which of them is tried.
            for (const auto& [key, overloads] : type.functions) {
                list.members.push_back({name, key.first == lua::Member::Static ? "static" : "method", key.second});
            }
            for (const auto& [key, property] : type.properties) {
                list.members.push_back({name, key.first == lua::Member::Getter ? "field" : "static field", key.second});
            }
        }
        return list;
    }
};

namespace {

TEST_F(EngineInLua, CommandsFromAReceiverLeaveTheBoardWhole) {
    UseLevel(Level::Random(6, 6).Element({1, 1}, Ele_Ice, 3).Element({4, 4}, Ele_Chocolate).Moves(40));
    ASSERT_EQ(ErrorOf("Start()"), "");
    GameDirector& director = GameDirector::getInstance();
    sim::InvariantCheck invariants(director);
    // Puts a receiver in place that answers about one message in four with a random command under
    // pcall. Move makes the turn's own swap or click. The random numbers are seeded with 7, so the
    // run repeats.
    ASSERT_EQ(ErrorOf(kCommandsInReceivers), "");
    for (int turn = 0; turn < 25 && director.MatchState() == GameState_WaitSwap; ++turn) {
        ASSERT_EQ(ErrorOf("Move()"), "") << turn;
        for (int frame = 0; frame < 3000; ++frame) {
            const GameState state = director.MatchState();
            if (state == GameState_None || state == GameState_GameOver) break;
            // The state alone is not enough: it can read GameState_WaitSwap while a swap is still
            // showing, and the invariants are to be checked on a board at rest.
            if (state == GameState_WaitSwap && !sim::IsSwapShowing(director.level())) break;
            director.matchGameLoop(sim::kFrameTime);
        }
        if (director.MatchState() != GameState_WaitSwap) break;
        ASSERT_EQ(invariants.AfterTurn(), "") << turn;
    }
    lua.Run("receiver = nil");
    // Enough commands must have run for the test to mean something, and none may raise an error:
    // one that cannot be carried out at that moment has to return without it.
    EXPECT_GT(lua.Global("calls").As<int>(), 100);
    EXPECT_EQ(lua.Global("refusals").As<int>(), 0);
}

// The frame that reports a lost level leaves a continue that its receiver made.
TEST_F(EngineInLua, AReceiverOfTheResultMayContinueTheLevel) {
    // One move against a target of 50 pieces, so the single swap loses the level.
    UseLevel(Level{"DEDCE", "CDECB", "BCAED", "AABDC"}.Moves(1).Mission(Mission_ColorA, 50));
    ASSERT_EQ(ErrorOf(R"(
        Start()
        function receiver(type)
            if type == M.MsgDispatchType.Msg_GameOver then d:increaseStepToContinue(5) end
        end
        d:trySwapPieces(2, 1, 2, 0)
        Step(600)
        receiver = nil)"),
              "");
    EXPECT_EQ(Eval("d.MatchState == M.GameState.GameState_WaitSwap"), "true");
    EXPECT_EQ(Eval("d:getRemainStep()"), "5");
}

// Before the level, while the engine waits, inside its messages, and in the middle of a cascade.
TEST_F(EngineInLua, NoMemberCrashesOnHostileArguments) {
    UseLevel(Level::Random(6, 6)
                 .Element({1, 1}, Ele_Ice, 3)
                 .Element({3, 1}, Ele_Chocolate)
                 .Element({1, 4}, Ele_Egg)
                 .Element({4, 4}, Ele_JellyCake)
                 .Mission(Mission_ColorA, 12));
    ASSERT_EQ(ErrorOf(kAttacks), "");
    const auto members = lua.Global("M").As<MemberList>()->members;
    // A short list would let the loops below pass with little tested.
    ASSERT_GT(members.size(), 400u);
    for (const auto& [type, kind, name] : members) {
        for (int moment = 1; moment <= 4; ++moment) {
            // Attack ends the last battle and tries the member 25 times at its moment: 1 before
            // Start, 2 right after it, 3 in each of the first six messages, 4 after 40 frames.
            // Errors from the member are caught inside, so a refusal is fine; the process must
            // survive and Attack itself must return. Its random seed comes from name and moment:
            // Equals at moment 2 gives 6 * 31 + 115 + 2 = 303.
            ASSERT_TRUE(lua.Global("Attack").Call(type, kind, name, moment)) << type << "." << name;
        }
    }
    // Or the attacks would only be trying the binder's type checks.
    EXPECT_GT(lua.Global("accepted").As<int>(), 10'000);
}

}  // namespace
