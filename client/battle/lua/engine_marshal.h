// How the engine's values cross to Lua. Include it wherever one of them is bound.
//
//   the director, the pool, pieces, items, item stacks   watched: an error to use once their battle is over
//   cells and other records                              plain tables, copied: {column = 2, row = 3}
//   pairs                                                {first, second}
//   grids                                                grid[column][row], from 0; read only
#pragma once

#include <algorithm>
#include <string_view>
#include <utility>

#include "client/battle/lua/engine_access.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_chain.h"
#include "platform/script/marshal.h"

namespace engine_access {

// The members of each record, as `visit(name, member)`.
#define FIELD(name) visit(#name, record.name)

// The record comes by non-const reference, so that one list of members serves both reading and
// writing. The member's name is also its key in Lua: renaming it here changes what scripts must
// write.
void VisitFields(MatchThree::CoordinateInt& record, auto visit) {
    FIELD(column), FIELD(row);
}
void VisitFields(MatchThree::RecordScore& record, auto visit) {
    FIELD(column), FIELD(row), FIELD(score), FIELD(order);
}
void VisitFields(MatchThree::RecordMission& record, auto visit) {
    FIELD(column), FIELD(row), FIELD(missionType), FIELD(option_1), FIELD(count);
}
void VisitFields(MatchThree::RecordPiecesEffect& record, auto visit) {
    FIELD(column), FIELD(row), FIELD(effectType);
}
void VisitFields(MatchThree::MultiCBRandomEle& record, auto visit) {
    FIELD(type), FIELD(level), FIELD(count);
}
void VisitFields(MatchThree::GiftPiecesRandomEle& record, auto visit) {
    FIELD(type), FIELD(level), FIELD(probability);
}
void VisitFields(MatchThree::ElementDropControlData& record, auto visit) {
    FIELD(eleType), FIELD(minNumOnChessboard), FIELD(minCreateGap), FIELD(maxCreateGap), FIELD(levelProbability);
}
void VisitFields(MatchThree::FenceRecord& record, auto visit) {
    FIELD(column), FIELD(row), FIELD(posType);
}
void VisitFields(MatchThree::MatchSwap& record, auto visit) {
    FIELD(PiecesA), FIELD(PiecesB), FIELD(forceSwap), FIELD(effectPiecesSwapMatch), FIELD(clickMatch);
}
void VisitFields(MatchThree::MatchChain& record, auto visit) {
    FIELD(ChainType), FIELD(ChainPiecesType), FIELD(CreateEffectType), FIELD(CombineEffectPieces), FIELD(MatchBouns);
    // Reached through its getter, so the key is spelled out by hand.
    visit("piecesList", record.getPiecesList());
}
void VisitFields(MatchThree::MatchTile& record, auto visit) {
    FIELD(Column), FIELD(Row), FIELD(IsStartPosInLine), FIELD(IsEndPosInLine), FIELD(TileDirection);
    FIELD(ExistTransmitIn), FIELD(PartnerTransmitOutPos), FIELD(ExistTransmitOut), FIELD(PartnerTransmitInPos);
}

#undef FIELD

// Does nothing when called. It stands in for a real visitor where the concept below asks whether a
// type has a VisitFields.
struct AnyVisitor {
    void operator()(const char*, const auto&) const {}
};

template <class T>
concept Record = requires(T& record) {
    // The qualified name finds only overloads declared above this point, so a new record's
    // VisitFields belongs before the concept. Having one is what makes a type cross as a table.
    engine_access::VisitFields(record, AnyVisitor());
};

template <class T>
concept PoolPart = std::derived_from<T, MatchThree::BlockBase> || std::same_as<T, MatchThree::MatchItem>;

// Record members, pair halves, map keys and map values are read through here, so the limit on
// numbers also holds inside tables: {column = 20000000, row = 3} throws.
template <class T>
T Read(lua_State* state, int index) {
    T value = tf::Marshal<T>::Get(state, index);
    RequireModestIfNumber(value);
    return value;
}

// Expects the table on top of the stack, and the key must be pushed before the value.
void PushEntry(lua_State* state, const auto& key, const auto& value) {
    tf::lua::Push(state, key);
    tf::lua::Push(state, value);
    tf::lua::PopIntoTable(state);
}

template <class T>
struct OfRunningBattle {
    // Looks at the type only. An object of a finished battle still answers true here, and the
    // error comes from Get.
    static bool Is(lua_State* state, int index) { return tf::lua::IsObject(state, index, tf::lua::TagOf<T>()); }
    static T& Get(lua_State* state, int index) {
        const auto object = tf::lua::CheckShared(state, index, tf::lua::TagOf<T>());
        RequireOfRunningBattle(object);
        // The owner test cannot tell two layouts of one battle apart, as both belong to the same
        // pool, so a stack of items needs this second test.
        if constexpr (std::same_as<T, MatchThree::MatchItem>) RequireOfCurrentLayout(*static_cast<T*>(object.get()));
        return *static_cast<T*>(object.get());
    }
};

}  // namespace engine_access

namespace tf {

template <>
struct Marshal<MatchThree::GameDirector> : engine_access::OfRunningBattle<MatchThree::GameDirector> {
    static MatchThree::GameDirector& Get(lua_State* state, int index) {
        auto* director = static_cast<MatchThree::GameDirector*>(
            lua::CheckObject(state, index, lua::TagOf<MatchThree::GameDirector>()));
        // A director is judged by the level it holds, which must be the running one. One without a
        // level is refused too, since an empty pointer never shares the pool's owner.
        engine_access::RequireOfRunningBattle(director->sharedLevel());
        return *director;
    }
    static void Push(lua_State* state, const MatchThree::GameDirector& director) {
        // Works only for a director owned by a shared_ptr; for any other, weak_from_this is empty.
        lua::Push(state, director.weak_from_this());
    }
};

template <>
struct Marshal<MatchThree::MatchDataPool> : engine_access::OfRunningBattle<MatchThree::MatchDataPool> {
    static void Push(lua_State* state, const MatchThree::MatchDataPool& pool) {
        lua::Push(state, pool.weak_from_this());
    }
};

template <engine_access::PoolPart T>
struct Marshal<T> : engine_access::OfRunningBattle<T> {
    // Goes on to the pointer version below, so a part given by reference is not copied into a
    // table.
    static void Push(lua_State* state, const T& part) { lua::Push(state, &part); }
};

// What is pushed must belong to the running battle.
template <class T>
requires engine_access::PoolPart<std::remove_const_t<T>>
struct Marshal<T*> : engine_access::OfRunningBattle<T> {
    // Drops the const, so that const and plain pointers are read by the same checks.
    static T* Get(lua_State* state, int index) { return &Marshal<std::remove_const_t<T>>::Get(state, index); }
    static void Push(lua_State* state, T* part) {
        const auto pool = engine_access::RunningPool();
        // With no battle there is no pool to share the part from, and the script gets nil instead
        // of an error.
        if (!pool) return lua::PushNil(state);
        if constexpr (std::derived_from<T, MatchThree::BlockBase>) {
            lua::PushShared(state, pool->share<const MatchThree::BlockBase>(part), true);
        } else {
            lua::PushShared(state, pool->share(part), true);
        }
    }
};

// A member that the table leaves out keeps its default.
template <engine_access::Record T>
struct Marshal<T> : lua::OfType<lua::Type::Table> {
    static T Get(lua_State* state, int index) {
        // Starts from the defaults, and each key of the table overwrites one member.
        T record;
        lua::VisitTable(state, index, [&](int key, int value) {
            bool known = false;
            // Tested before the key is read as a string. A list such as {2, 3} has numbers for
            // keys, matches no member and is refused below.
            const bool named = lua::TypeAt(state, key) == lua::Type::String;
            engine_access::VisitFields(record, [&]<class Member>(std::string_view name, Member& member) {
                if (!named || name != lua::CheckString(state, key)) return;
                member = engine_access::Read<Member>(state, value);
                known = true;
            });
            // Catches misspelt keys: {colum = 2} throws, where it would otherwise leave column at
            // its default unnoticed.
            if (!known) throw ScriptError("the table has a key that is not a member of the record");
        });
        return record;
    }
    // Takes a copy, because VisitFields asks for a record that is not const.
    static void Push(lua_State* state, T record) {
        lua::PushTable(state);
        engine_access::VisitFields(
            record, [&](std::string_view name, const auto& member) { engine_access::PushEntry(state, name, member); });
    }
};

template <class First, class Second>
struct Marshal<std::pair<First, Second>> : lua::OfType<lua::Type::Table> {
    static std::pair<First, Second> Get(lua_State* state, int index) {
        std::pair<First, Second> pair;
        int count = 0;
        lua::VisitList(state, index, [&](int item) {
            if (++count == 1) pair.first = engine_access::Read<First>(state, item);
            if (count == 2) pair.second = engine_access::Read<Second>(state, item);
        });
        // Entries after the second are counted but not read, so {1} stops at 1 and {1, 2, 3} at 3,
        // and both fail.
        if (count != 2) lua::FailType(state, index, "a table of two values");
        return pair;
    }
    static void Push(lua_State* state, const std::pair<First, Second>& pair) {
        lua::PushTable(state);
        engine_access::PushEntry(state, 1, pair.first);
        engine_access::PushEntry(state, 2, pair.second);
    }
};

template <class Key, class Value>
struct Marshal<MatchThree::OrderedMap<Key, Value>> : lua::OfType<lua::Type::Table> {
    using Map = MatchThree::OrderedMap<Key, Value>;

    // In the order of the keys: a Lua table's own changes from run to run, and the map's decides seeded games.
    static Map Get(lua_State* state, int index) {
        Map map;
        lua::VisitTable(state, index, [&](int key, int value) {
            map[engine_access::Read<Key>(state, key)] = engine_access::Read<Value>(state, value);
        });
        // Has to follow the last insertion: until here the entries stand in the order in which Lua
        // listed them.
        map.sortByKey();
        return map;
    }
    static void Push(lua_State* state, const Map& map) {
        lua::PushTable(state);
        // The order ends here, since a Lua table keeps none. A script that depends on it must sort
        // the keys itself.
        for (const auto& [key, value] : map) engine_access::PushEntry(state, key, value);
    }
};

template <class T>
struct Marshal<MatchThree::SafeNumber<T>> : Marshal<T> {
    // Reads the plain number first, because the limit is checked for int32_t and float and would
    // pass over the wrapper type.
    static MatchThree::SafeNumber<T> Get(lua_State* state, int index) { return engine_access::Read<T>(state, index); }
};

template <class T, void (*Note)()>
struct Marshal<MatchThree::Tracked<T, Note>> {
    // There is no Get, so such a value goes to Lua but cannot be taken as an argument. The script
    // sees the bare value.
    static void Push(lua_State* state, const MatchThree::Tracked<T, Note>& value) {
        Marshal<T>::Push(state, value.get());
    }
};

template <class T>
struct Marshal<MatchThree::BlockBase::Counted<T>> {
    // One way as well, and unwrapped in the same manner.
    static void Push(lua_State* state, const MatchThree::BlockBase::Counted<T>& value) {
        Marshal<T>::Push(state, value.get());
    }
};

template <>
struct Marshal<MatchThree::PiecesSlot> {
    static void Push(lua_State* state, const MatchThree::PiecesSlot& slot) {
        // Pushed as an ordinary piece pointer, and so nil when no battle is running.
        Marshal<MatchThree::Pieces*>::Push(state, slot.get());
    }
};

template <class T>
struct Marshal<MatchThree::Grid<T>> {
    // Builds new tables on each push, so a script that writes into them does not change the board.
    // A grid of 3 columns and 2 rows gives grid[0] to grid[2], each with rows 0 and 1; ipairs
    // starts at 1 and would miss the first of both.
    static void Push(lua_State* state, const MatchThree::Grid<T>& grid) {
        lua::PushTable(state);
        for (int32_t column = 0; column < grid.columns(); ++column) {
            // The column's number waits on the stack beneath its table until the rows are filled
            // in, as the closing PopIntoTable takes key and value together.
            lua::PushInteger(state, column);
            lua::PushTable(state);
            for (int32_t row = 0; row < grid.rows(); ++row) engine_access::PushEntry(state, row, grid(column, row));
            lua::PopIntoTable(state);
        }
    }
};

}  // namespace tf
