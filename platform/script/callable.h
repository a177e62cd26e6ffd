// A C++ function, method or lambda made callable with the values on Lua's stack.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/script/marshal.h"

namespace tf::lua {

struct Callable {
    std::shared_ptr<const void> function;
    // Answers the number of results. The second argument is `function`.
    int (*call)(lua_State*, const void*) = nullptr;
    // Whether the stack fits the parameters; asked only among overloads.
    bool (*accepts)(lua_State*) = nullptr;
    // The Lua function for a name that this alone stands for. Its upvalue is the Overloads.
    int (*entry)(lua_State*) = nullptr;
    // Tells `entry` of each binding of its function, and whether the name has overloads; null where it needs not know.
    void (*note)(const void*, bool overloaded) = nullptr;
};

// The functions that one name stands for.
struct Overloads {
    // The function of a name that has no overloads, else null: every call of it takes the short way.
    const void* only = nullptr;
    std::string name;
    std::vector<Callable> callables;
};

// What the bound calls in progress on a state keep alive. The state's extra space points to it, so that each call
// reaches it inline.
struct CallsInProgress {
    // Objects that scripts only watch.
    std::vector<std::shared_ptr<void>> pinned;
    // Set as the state closes. The finalisers that run then may not call bound code: what they would make there,
    // nothing would free, and what they would reach may be going too.
    bool closing = false;
};

// The upvalue of the C function that Lua is running.
inline const Overloads& CalledOverloads(lua_State* state) {
    return *static_cast<const Overloads*>(lua_touserdata(state, lua_upvalueindex(1)));
}
// Calls the overload that takes the arguments on the stack. A failure becomes a Lua error that names the function.
int Invoke(lua_State* state, const Overloads& overloads);
[[noreturn]] void RaiseError(lua_State* state, const std::string& where, const std::exception& error);
[[noreturn]] void RefuseWhileClosing(lua_State* state, const Overloads& overloads);
inline CallsInProgress& Calls(lua_State* state) {
    return **static_cast<CallsInProgress**>(lua_getextraspace(state));
}
inline std::vector<std::shared_ptr<void>>& PinnedObjects(lua_State* state) {
    return Calls(state).pinned;
}

template <class T>
int PushResults(lua_State* state, const T& value) {
    Push(state, value);
    return 1;
}

template <class... T>
int PushResults(lua_State* state, const std::tuple<T...>& values) {
    std::apply([state](const auto&... value) { (Push(state, value), ...); }, values);
    return sizeof...(T);
}

template <class First, class Second>
int PushResults(lua_State* state, const std::pair<First, Second>& values) {
    Push(state, values.first);
    Push(state, values.second);
    return 2;
}

template <class Result, class Places, class... Args>
struct Invoker;

template <class Result, int... kPlaces, class... Args>
struct Invoker<Result, std::integer_sequence<int, kPlaces...>, Args...> {
    template <class Function>
    [[gnu::always_inline]] static int Call([[maybe_unused]] lua_State* state, const void* stored) {
        const Function& function = *static_cast<const Function*>(stored);
        if constexpr (std::is_void_v<Result>) {
            std::invoke(function, MarshalOf<Args>::Get(state, kPlaces + 1)...);
            return 0;
        } else {
            return PushResults(state, std::invoke(function, MarshalOf<Args>::Get(state, kPlaces + 1)...));
        }
    }

    static bool Accepts(lua_State* state) {
        return StackSize(state) <= int{sizeof...(Args)} && (MarshalOf<Args>::Is(state, kPlaces + 1) && ...);
    }

    // The function of this signature and type when it is the only one bound, in every state, under a name that has
    // no overloads: its calls need not look it up. Once another function of the type or an overload is bound, they
    // look it up for good. Functions that cannot be compared are never taken for one.
    template <class Function>
    struct Sole {
        static constexpr bool kPossible = std::is_default_constructible_v<Function> &&
                                          (std::is_empty_v<Function> || std::equality_comparable<Function>);
        static inline Function function{};
        static inline bool known = false;
        static inline bool sole = false;

        static void Note(const void* stored, bool overloaded) {
            const Function& bound = *static_cast<const Function*>(stored);
            bool same = true;
            if constexpr (!std::is_empty_v<Function>) same = !known || function == bound;
            sole = same && !overloaded && (sole || !known);
            if (!known) function = bound;
            known = true;
        }
    };

    // What Invoke does, with the call made in place, since every call of a method from a script comes here. Only
    // the function and the number of pins live across the checks of the arguments: the rest is found again.
    template <class Function>
    static int Enter(lua_State* state) {
        const void* function = nullptr;
        if constexpr (Sole<Function>::kPossible) function = Sole<Function>::sole ? &Sole<Function>::function : nullptr;
        if (!function) function = CalledOverloads(state).only;
        if (!function || Calls(state).closing) [[unlikely]]
            return Invoke(state, CalledOverloads(state));
        const size_t pins = PinnedObjects(state).size();
        try {
            const int results = Call<Function>(state, function);
            if (PinnedObjects(state).size() > pins) [[unlikely]]
                PinnedObjects(state).resize(pins);
            return results;
        } catch (const std::exception& error) {
            RaiseError(state, CalledOverloads(state).name, error);
        }
    }
};

template <class Result, class... Args>
using InvokerFor = Invoker<Result, std::make_integer_sequence<int, sizeof...(Args)>, std::remove_cvref_t<Args>...>;

// Only declared: they read a signature off a function. A method's object is the first parameter, of class Self.
template <class Self, class Result, class... Args>
InvokerFor<Result, Args...> SignatureOf(Result (*)(Args...));
template <class Self, class Result, class Owner, class... Args>
InvokerFor<Result, Self, Args...> SignatureOf(Result (Owner::*)(Args...));
template <class Self, class Result, class Owner, class... Args>
InvokerFor<Result, Self, Args...> SignatureOf(Result (Owner::*)(Args...) const);
template <class Result, class Lambda, class... Args>
InvokerFor<Result, Args...> SignatureOfLambda(Result (Lambda::*)(Args...) const);
template <class Self, class Lambda>
decltype(SignatureOfLambda(&Lambda::operator())) SignatureOf(Lambda);

template <class Self = void, class Function>
Callable MakeCallable(Function function) {
    using Signature = decltype(SignatureOf<Self>(function));
    Callable callable{std::make_shared<const Function>(std::move(function)), &Signature::template Call<Function>,
                      &Signature::Accepts, &Signature::template Enter<Function>, nullptr};
    if constexpr (Signature::template Sole<Function>::kPossible)
        callable.note = &Signature::template Sole<Function>::Note;
    return callable;
}

}  // namespace tf::lua
