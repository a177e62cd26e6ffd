// How a C++ object is held by a script.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include <lua.h>

#include "platform/base/object.h"

namespace tf {

// Thrown by bound code, like any other exception, it becomes a Lua error.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace lua {

// Stands for a C++ type.
using Tag = const void*;

template <class T>
inline char tagStorage = 0;

template <class T>
Tag TagOf() {
    return &tagStorage<std::remove_cv_t<T>>;
}

struct ClassInfo;

// The content of a userdata. One of the three links is set: the script shares the object, or only watches it.
struct Boxed {
    const ClassInfo* type = nullptr;
    Tag tag = nullptr;  // the type's
    void* address = nullptr;
    std::shared_ptr<void> owner;
    std::weak_ptr<void> watched;
    Lifeline lifeline;

    bool Alive() const { return lifeline.Alive() || owner || !watched.expired(); }
    // Null when the object is gone or of another class.
    void* As(Tag tag) const;
};

// What a userdata of ours holds. Scripts cannot make userdata, so its size and the mark tell ours from those of
// Lua's libraries.
struct Userdata {
    Tag mark = TagOf<Userdata>();
    Boxed boxed;
};

// Null for any value but a bound object. Inline, as every bound call asks it.
inline Boxed* ToBoxed(lua_State* state, int index) {
    auto* userdata = static_cast<Userdata*>(lua_touserdata(state, index));
    if (!userdata || lua_rawlen(state, index) != sizeof(Userdata)) return nullptr;
    return userdata->mark == TagOf<Userdata>() ? &userdata->boxed : nullptr;
}
// CheckObject for any object that is not of the class itself, and for what is not an object.
void* CheckAnyObject(lua_State* state, int index, Tag tag, const Boxed* boxed);

// Raises a script error unless the value is a living object of that class; it then lives until the bound call ends.
inline void* CheckObject(lua_State* state, int index, Tag tag) {
    const Boxed* boxed = ToBoxed(state, index);
    // Most often the object is of the class itself, and held by lifeline or owned: then nothing needs pinning.
    if (boxed && boxed->tag == tag && (boxed->lifeline.Alive() || boxed->owner)) return boxed->address;
    return CheckAnyObject(state, index, tag, boxed);
}
// The same, for an object that is held by shared pointer.
std::shared_ptr<void> CheckShared(lua_State* state, int index, Tag tag);
bool IsObject(lua_State* state, int index, Tag tag);

// These push the object as the most derived of its classes that is bound, or nil for null.
void PushWatched(lua_State* state, Object* object);
void PushShared(lua_State* state, Tag tag, std::shared_ptr<void> object, bool onlyWatch);

template <class T>
void PushShared(lua_State* state, const std::shared_ptr<T>& object, bool onlyWatch = false) {
    using Plain = std::remove_const_t<T>;
    using Root = std::conditional_t<std::derived_from<Plain, Object>, Object, Plain>;
    PushShared(state, TagOf<Root>(), std::shared_ptr<Root>(std::const_pointer_cast<Plain>(object)), onlyWatch);
}

}  // namespace lua
}  // namespace tf
