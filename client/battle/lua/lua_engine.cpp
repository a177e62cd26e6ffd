/*
 * Builds the table of names through which scripts use the rules engine. BindEngine registers the
 * enumerations, the vector, the direction lists and the configuration from here, then calls the
 * binders of the board objects, the pool and the director. The static properties hold pointers to
 * the engine's own variables, so a read gives the present value and a write takes effect in the
 * engine at once. Their setters check first and assign last, so a refused value leaves the old one
 * in place.
 */
#include "client/battle/lua/lua_engine.h"

#include <algorithm>
#include <cstdlib>

#include "client/battle/lua/engine_marshal.h"
#include "engine/board/config/match_config.h"
#include "engine/board/enums/enum_names.h"
#include "engine/board/messages/msg_dispatch_type.h"
#include "platform/script/binder.h"

namespace {

using namespace MatchThree;
using namespace engine_access;

// Adds the enumerators one call at a time under the same full name, so they come from
// enumerators<Enum>() and a new one listed there needs no change here.
template <class Enum>
void BindEnum(tf::LuaModule& lua, const std::string& name) {
    for (const Enumerator& each : enumerators<Enum>()) {
        // The temporary string ends the name with a null for c_str(), and lasts only until the end
        // of this statement, so the pointer is good for this call alone.
        lua.Enum<Enum>("MatchThree." + name, {{std::string(each.name).c_str(), static_cast<Enum>(each.value)}});
    }
}

void BindEnums(tf::LuaModule& lua) {
    BindEnum<PiecesType>(lua, "PiecesType");
    BindEnum<PiecesEffectType>(lua, "PiecesEffectType");
    BindEnum<MyElement>(lua, "MyElement");
    BindEnum<ItemTypeEnum>(lua, "ItemTypeEnum");
    BindEnum<MissionTypeEnum>(lua, "MissionTypeEnum");
    BindEnum<SkillTypeEnum>(lua, "SkillTypeEnum");
    BindEnum<MatchState>(lua, "MatchState");
    BindEnum<GameState>(lua, "GameState");
    BindEnum<MsgDispatchType>(lua, "MsgDispatchType");
}

void BindMatchVec2(tf::LuaModule& lua) {
    // Lua may have the number on either side of a product, hence two forms of __mul: 2 * v and v *
    // 2 both come to v * scalar. __eq compares the optional from As with the point directly; an
    // empty optional equals no point, so it needs no separate test.
    lua.Class<MatchVec2>("MatchThree.MatchVec2")
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<MatchVec2>()
        .Field("x", &MatchVec2::x)
        .Field("y", &MatchVec2::y)
        .Property("X", &MatchVec2::X)
        .Property("Y", &MatchVec2::Y)
        .Method("set", [](MatchVec2& self, float x, float y) { self.set(x, y); })
        .Method("set", [](MatchVec2& self, MatchVec2 other) { self.set(other); })
        .Method("add", &MatchVec2::add)
        .Method("subtract", &MatchVec2::subtract)
        .Method("negate", &MatchVec2::negate)
        .Method("scale", &MatchVec2::scale)
        .Method("distance", &MatchVec2::distance)
        // Anything that is not a point is unequal, not a mistake.
        .Method("Equals",
                [](const MatchVec2& self, const tf::LuaValue& other) {
                    const std::optional<MatchVec2> point = other.As<MatchVec2>();
                    return point && self.Equals(*point);
                })
        .Method("GetHashCode", &MatchVec2::GetHashCode)
        .Operator("__add", [](MatchVec2 a, MatchVec2 b) { return a + b; })
        .Operator("__sub", [](MatchVec2 a, MatchVec2 b) { return a - b; })
        .Operator("__mul", [](MatchVec2 v, float scalar) { return v * scalar; })
        .Operator("__mul", [](float scalar, MatchVec2 v) { return v * scalar; })
        .Operator("__div", [](MatchVec2 v, float scalar) { return v / scalar; })
        .Operator("__eq", [](MatchVec2 a, const tf::LuaValue& b) { return b.As<MatchVec2>() == a; });
}

// The rules index by direction and expect each once, so a script may change only their order.
void BindDirections(tf::LuaClass<MatchDefine>& type, const char* name, CellList* directions) {
    // The getter returns a copy, so a script that reorders the table it was given changes nothing
    // until it assigns that table back.
    type.StaticProperty(
        name, [directions] { return *directions; },
        [directions](const CellList& reordered) {
            Require(Needs::Idle);
            // Length and repeats count too: for the directions a, b, c, d the list d, c, b, a
            // passes, while a, b, c and a, a, c, d are refused.
            if (!std::ranges::is_permutation(reordered, *directions)) {
                throw tf::ScriptError("expected the same directions in another order");
            }
            *directions = reordered;
        });
}

void BindMatchDefine(tf::LuaModule& lua) {
    auto type = lua.Class<MatchDefine>("MatchThree.MatchDefine");
    type.Constructor<>().Field("NormalPiecesTypeOrder", &MatchDefine::NormalPiecesTypeOrder);
    BindDirections(type, "FourCoorDirectionList", &MatchDefine::FourCoorDirectionList);
    BindDirections(type, "EightCoorDirectionList", &MatchDefine::EightCoorDirectionList);
}

// The closures keep the pointer, so the variable must outlive the Lua module, as a static member
// does. Value is deduced from it, which lets one template serve numbers and lists alike.
template <class Value>
void BindTunable(tf::LuaClass<void>& config, const char* name, Value* variable, Needs needs = Needs::Nothing) {
    config.StaticProperty(
        name, [variable] { return *variable; },
        [variable, needs](const Value& value) {
            Require(needs);
            RequireModestIfNumber(value);
            *variable = value;
        });
}

void BindBlastRange(tf::LuaClass<void>& config, const char* name, std::vector<int>* range) {
    config.StaticProperty(
        name, [range] { return *range; },
        [range](const std::vector<int>& offsets) {
            Require(Needs::Idle);
            // The offsets form a flat list read in pairs: 1, 0, 0, 1 makes two pairs, while 1, 0,
            // 0 is refused. An empty list passes and leaves the range without offsets.
            if (offsets.size() % 2 != 0) throw tf::ScriptError("the last pair of offsets is incomplete");
            std::ranges::for_each(offsets, RequireModest);
            *range = offsets;
        });
}

void BindMatchConfig(tf::LuaModule& lua) {
    auto config = lua.Table("MatchThree.MatchConfig");
    // The tunables differ in type, so the lambda is compiled once for each pointer type the
    // variant can hold. They are bound without a needed state; a setting that must wait for one is
    // bound by name below.
    for (const Tunable& tunable : MatchConfig::tunables()) {
        std::visit([&](auto* variable) { BindTunable(config, tunable.name, variable); }, tunable.value);
    }
    BindBlastRange(config, "Cof_Match_Bomb_Range", &MatchConfig::Cof_Match_Bomb_Range);
    BindBlastRange(config, "Cof_Match_BombWithBomb_Range", &MatchConfig::Cof_Match_BombWithBomb_Range);
    // Items that are already in their layers could no longer be found.
    BindTunable(config, "Cof_ElementOrder", &MatchConfig::Cof_ElementOrder, Needs::NoLevel);
    BindTunable(config, "Cof_FishMatchMissionPriority", &MatchConfig::Cof_FishMatchMissionPriority, Needs::Idle);
    BindTunable(config, "Cof_CompleteMissionDelayTimeInfo", &MatchConfig::Cof_CompleteMissionDelayTimeInfo);
    BindTunable(config, "Cof_StepToEffectWeight", &MatchConfig::Cof_StepToEffectWeight);
    config
        .Static("Cof_SetConfigData",
                [](const std::string& path) {
                    Require(Needs::Idle);
                    MatchConfig::Cof_SetConfigData(path);
                })
        .Static("Cof_SetEffectCreateRatio", [](PiecesEffectType effect, int weight) {
            RequireModest(weight);
            MatchConfig::Cof_SetEffectCreateRatio(effect, weight);
        });
}

}  // namespace

void BindEngine(tf::LuaModule& lua) {
    BindEnums(lua);
    BindMatchVec2(lua);
    BindMatchDefine(lua);
    BindMatchConfig(lua);
    BindBoardObjects(lua);
    BindPoolFields(lua);
    BindPoolOperations(lua);
    BindGameDirector(lua);
}
