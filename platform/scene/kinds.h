// Whether a component is of a kind, a class or an interface, found by its concrete class and remembered: the UI's
// walks over its trees ask this of every component of every node in each frame, a node's searches of its components
// ask it of each, and a dynamic_cast compares names.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace tf {

// Each concrete class gets a number, from 1 up, as the first of its components is attached to a node; the same class
// has the same number for as long as the program runs. A component is numbered once it is whole and gives up its
// number before it is undone: a destructor that asks its own kinds is answered as dynamic_cast answers it, as the
// part of the class that is left. Main thread only.
uint32_t NumberOfClass(const std::type_info& type);

// The answers for one kind, by the number of the concrete class: a lookup is one read, wherever the code and its type
// infos lie. Main thread only.
class KindTable {
public:
    // `cast` is a dynamic_cast to the kind; it is asked once for each concrete class, and each time for a component
    // that is on no node.
    void* Find(Component& component, void* (*cast)(Component&)) {
        const uint32_t number = component.classNumber_;
        if (number >= answers_.size() || !answers_[number].known) [[unlikely]] {
            return Learn(component, cast);
        }
        const Answer answer = answers_[number];
        return answer.matches ? reinterpret_cast<char*>(&component) + answer.offset : nullptr;
    }

private:
    struct Answer {
        int32_t offset = 0;  // of the kind within the class
        bool known = false;
        bool matches = false;
    };

    void* Learn(Component& component, void* (*cast)(Component&));

    std::vector<Answer> answers_;
};

// What dynamic_cast<T*>(&component) answers.
template <class T>
T* As(Component& component) {
    static KindTable table;
    return static_cast<T*>(table.Find(component, [](Component& any) -> void* { return dynamic_cast<T*>(&any); }));
}

}  // namespace tf
