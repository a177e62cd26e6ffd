/*
 * Wraps C++ objects in Lua userdata and gets them back as the class a bound function asks for. A
 * push settles on the most derived bound class and the address adjusted to it; a read climbs from
 * that class to the wanted base, adjusting the address at each link. PushBoxed sets no link, so
 * its callers must add the lifeline, owner or watched pointer before the value counts as alive.
 */
#include "platform/script/boxed.h"

#include <new>

#include "platform/script/runtime.h"

namespace tf::lua {
namespace {

std::string ClassName(lua_State* state, Tag tag) {
    const auto& classes = Runtime::Of(state).classOfTag;
    const auto entry = classes.find(tag);
    return entry != classes.end() ? entry->second->name : "an object of a class that is not bound";
}

// Goes down one level per call, taking the first derived class whose cast succeeds: with A, B and
// C in a line, a C pushed as an A ends as C.
void FindMostDerived(Boxed& boxed) {
    for (const ClassInfo* derived : boxed.type->derived) {
        void* address = derived->inheritance.fromBase ? derived->inheritance.fromBase(boxed.address) : nullptr;
        if (!address) continue;
        boxed.type = derived;
        boxed.address = address;
        return FindMostDerived(boxed);
    }
}

Boxed& PushBoxed(lua_State* state, Tag tag, void* address) {
    const auto& classes = Runtime::Of(state).classOfTag;
    const auto entry = classes.find(tag);
    if (entry == classes.end()) throw ScriptError("the object's class is not bound");

    Boxed& boxed = (new (lua_newuserdatauv(state, sizeof(Userdata), 0)) Userdata)->boxed;
    boxed.type = entry->second;
    boxed.address = address;
    FindMostDerived(boxed);
    boxed.tag = boxed.type->tag;
    lua_rawgeti(state, LUA_REGISTRYINDEX, boxed.type->metatable);
    lua_setmetatable(state, -2);
    return boxed;
}

}  // namespace

void* Boxed::As(Tag tag) const {
    if (!Alive()) return nullptr;
    void* part = address;
    for (const ClassInfo* link = type; link->tag != tag; link = link->base) {
        if (!link->base) return nullptr;
        part = link->inheritance.toBase(part);
    }
    return part;
}

bool IsObject(lua_State* state, int index, Tag tag) {
    const Boxed* boxed = ToBoxed(state, index);
    return boxed && boxed->As(tag);
}

void* CheckAnyObject(lua_State* state, int index, Tag tag, const Boxed* boxed) {
    void* object = boxed ? boxed->As(tag) : nullptr;
    if (!object) FailType(state, index, ClassName(state, tag));
    // This userdata does not own a watched object, so a lock is kept in pinned; otherwise the call
    // itself could release the last owner and leave the address dangling.
    if (!boxed->watched.expired()) Runtime::Of(state).pinned.push_back(boxed->watched.lock());
    return object;
}

std::shared_ptr<void> CheckShared(lua_State* state, int index, Tag tag) {
    void* object = CheckObject(state, index, tag);
    const Boxed& boxed = *ToBoxed(state, index);
    const std::shared_ptr<void> owner = boxed.owner ? boxed.owner : boxed.watched.lock();
    if (!owner) FailType(state, index, "an object that can be shared");
    // Shares the owner's count but points to the part for the tag, whose address may differ from
    // the owner's.
    return {owner, object};
}

void PushWatched(lua_State* state, Object* object) {
    if (!object || !object->CurrentLifeline().Alive()) return lua_pushnil(state);
    const Lifeline lifeline = object->CurrentLifeline();
    lua_rawgeti(state, LUA_REGISTRYINDEX, Runtime::Of(state).watchedObjects);
    // The table's values are weak, so an object keeps one userdata only as long as a script holds
    // it.
    if (lua_rawgetp(state, -1, lifeline.Identity()) == LUA_TNIL) {
        lua_pop(state, 1);
        PushBoxed(state, TagOf<Object>(), object).lifeline = lifeline;
        lua_pushvalue(state, -1);
        lua_rawsetp(state, -3, lifeline.Identity());
    }
    lua_remove(state, -2);
}

void PushShared(lua_State* state, Tag tag, std::shared_ptr<void> object, bool onlyWatch) {
    if (!object) return lua_pushnil(state);
    Boxed& boxed = PushBoxed(state, tag, object.get());
    if (onlyWatch) {
        boxed.watched = object;
    } else {
        boxed.owner = std::move(object);
    }
}

int CollectBoxed(lua_State* state) {
    // Emptied and not destroyed, since another finaliser may still hand the value to a script.
    if (Boxed* boxed = ToBoxed(state, 1)) std::exchange(*boxed, Boxed{boxed->type, boxed->tag});
    return 0;
}

int CompareBoxed(lua_State* state) {
    const Boxed* a = ToBoxed(state, 1);
    const Boxed* b = ToBoxed(state, 2);
    // Both must be alive, as a dead object's address may have been taken by another.
    lua_pushboolean(state, a && b && a->type == b->type && a->address == b->address && a->Alive() && b->Alive());
    return 1;
}

}  // namespace tf::lua
