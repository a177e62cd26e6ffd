// Calls by name into the Java side of an Android build. Here that side is a set of stand-ins.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/event.h"

namespace tf {

class JavaObject;

using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, const JavaObject*>;
using JavaArguments = std::vector<JavaValue>;

// An object, or a class with its static methods.
class JavaObject {
public:
    using Method = std::function<JavaValue(const JavaArguments&)>;

    // Throws for an unknown method, and for a result of another type than the one asked for.
    JavaValue Call(std::string_view method, const JavaArguments& arguments = {}) const;
    template <class Result>
    Result Call(std::string_view method, const JavaArguments& arguments = {}) const {
        return std::get<Result>(Call(method, arguments));
    }

    // Adds a method or replaces it.
    void Define(std::string name, Method method);

    // Raised before each call, with the method's name.
    Event<std::string_view, const JavaArguments&> called;

private:
    std::map<std::string, Method, std::less<>> methods_;
};

class JavaBridge {
public:
    // The game's own activity. Both are null for what the device lacks, as the setting "missingJavaClasses" says: a
    // list of class names, in which "activity" stands for the activity.
    static JavaObject* Activity();
    static JavaObject* FindClass(std::string_view name);

    static void Reset();
};

}  // namespace tf
