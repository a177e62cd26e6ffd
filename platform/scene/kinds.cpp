#include "platform/scene/kinds.h"

#include <cstdint>

namespace tf {

void* KindTable::Find(Component& component, void* (*cast)(Component&)) {
    const std::type_info* type = &typeid(component);
    Entry* entry = &Slot(type);
    if (!entry->type) {
        void* match = cast(component);
        if (2 * (used_ + 1) > entries_.size()) {
            Grow();
            entry = &Slot(type);
        }
        *entry = {type, match ? static_cast<char*>(match) - reinterpret_cast<char*>(&component) : 0, match != nullptr};
        ++used_;
    }
    return entry->matches ? reinterpret_cast<char*>(&component) + entry->offset : nullptr;
}

// Open addressing: the table is never more than half full, so there is always an empty slot to stop at.
KindTable::Entry& KindTable::Slot(const std::type_info* type) {
    const size_t mask = entries_.size() - 1;
    for (size_t place = (reinterpret_cast<uintptr_t>(type) >> 4) & mask;; place = (place + 1) & mask) {
        Entry& entry = entries_[place];
        if (!entry.type || entry.type == type) return entry;
    }
}

void KindTable::Grow() {
    std::vector<Entry> old = std::exchange(entries_, std::vector<Entry>(2 * entries_.size()));
    for (const Entry& entry : old) {
        if (entry.type) Slot(entry.type) = entry;
    }
}

}  // namespace tf
