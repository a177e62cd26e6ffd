// Whether a component is of a kind, a class or an interface, found by its concrete class and remembered: the UI's
// walks over its trees ask this of every component of every node in each frame, a node's searches of its components
// ask it of each, and a dynamic_cast compares names.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace tf {

// The answers for one kind, by concrete class. Main thread only.
class KindTable {
public:
    // `cast` is a dynamic_cast to the kind; it is asked once for each concrete class.
    void* Find(Component& component, void* (*cast)(Component&));

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // of the kind within the class
        bool matches = false;
    };

    Entry& Slot(const std::type_info* type);
    void Grow();

    std::vector<Entry> entries_ = std::vector<Entry>(32);
    size_t used_ = 0;
};

// What dynamic_cast<T*>(&component) answers.
template <class T>
T* As(Component& component) {
    static KindTable table;
    return static_cast<T*>(table.Find(component, [](Component& any) -> void* { return dynamic_cast<T*>(&any); }));
}

}  // namespace tf
