// A C++ function, method or lambda made callable with the values on Lua's stack.
#pragma once

#include <any>
#include <functional>
#include <tuple>
#include <utility>

#include "platform/script/marshal.h"

namespace tf::lua {

struct Callable {
    std::any function;
    // Answers the number of results.
    int (*call)(lua_State*, const std::any&) = nullptr;
    // Whether the stack fits the parameters; asked only among overloads.
    bool (*accepts)(lua_State*) = nullptr;
};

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
    static int Call([[maybe_unused]] lua_State* state, const std::any& stored) {
        const Function& function = *std::any_cast<Function>(&stored);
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
    return {std::move(function), &Signature::template Call<Function>, &Signature::Accepts};
}

}  // namespace tf::lua
