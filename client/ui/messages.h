// Lets a component name, in a table, the operations that templates and animation events may call.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

// For Component::OnMessage. Answers whether `method` is in the table.
template <class T>
bool CallByName(T& receiver, std::string_view method,
                std::initializer_list<std::pair<std::string_view, void (T::*)()>> operations) {
    for (const auto& [name, operation] : operations) {
        if (name != method) continue;
        (receiver.*operation)();
        return true;
    }
    return false;
}
