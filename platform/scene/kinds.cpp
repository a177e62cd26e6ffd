#include "platform/scene/kinds.h"

#include <unordered_map>

namespace tf {

uint32_t NumberOfClass(const std::type_info& type) {
    // By address: two copies of one class's type info, in two libraries, get two numbers, and each is answered by
    // its own dynamic_cast.
    static std::unordered_map<const std::type_info*, uint32_t> numbers;
    return numbers.try_emplace(&type, static_cast<uint32_t>(numbers.size() + 1)).first->second;
}

void* KindTable::Learn(Component& component, void* (*cast)(Component&)) {
    void* match = cast(component);
    const uint32_t number = component.classNumber_;
    if (number == 0) return match;
    if (number >= answers_.size()) answers_.resize(number + 1);
    const auto offset = match ? static_cast<char*>(match) - reinterpret_cast<char*>(&component) : 0;
    answers_[number] = {static_cast<int32_t>(offset), true, match != nullptr};
    return match;
}

}  // namespace tf
