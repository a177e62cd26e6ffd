// Any Lua value, held by C++. It is nil, and calling it does nothing, once its state has closed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct lua_State;

namespace tf {

// Using Call or As needs platform/script/marshal.h. Failures are logged with their traceback and go no further.
//
// A function whose call from C++ was stopped (LuaState::LastCallStopped) is called no more by any holder of it while
// its state lives, nor is a closure made anew of the same code that holds the same upvalues, and the log says so once:
// a callback that loops without end would most likely loop again, and cost each of its calls the whole time that a
// call may take, also where the script writes it afresh for each call. A closure of that code that holds other values
// is called, until three of them have been stopped that hold functions of the same code. Of calls inside one another, a
// stop blames the outermost, and a recursion that filled Lua's stack the one that it ended.
class LuaValue {
public:
    LuaValue() = default;
    // Holds the value at a place of the stack.
    LuaValue(lua_State* state, int index);

    bool IsNil() const;
    bool IsFunction() const;
    explicit operator bool() const { return !IsNil(); }

    // What Lua's tostring answers.
    std::string ToString() const;
    // A member of a table or object.
    LuaValue operator[](std::string_view key) const;
    // The same for two holders of one table or function.
    const void* Identity() const;

    // Answers whether the value was called and returned; false, and nothing called, for a function stopped before.
    template <class... Args>
    bool Call(const Args&... args) const;
    // Answers the first result.
    template <class Result, class... Args>
    std::optional<Result> CallFor(const Args&... args) const;

    // Empty, without a log line, when the value is not a T.
    template <class T>
    std::optional<T> As() const;

    // A value of another state is pushed as nil.
    void Push(lua_State* state) const;

private:
    struct Reference;

    // Runs `use` in protected mode with the value alone on the stack.
    bool With(const std::function<void(lua_State*)>& use) const;
    // The same for a call of the value, which is refused once a call of one that would do the same was stopped.
    bool Calling(const std::function<void(lua_State*)>& use) const;
    static void CallOnStack(lua_State* state, int arguments, int results);

    std::shared_ptr<const Reference> reference_;
};

}  // namespace tf
