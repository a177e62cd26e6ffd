// A list of listeners that are called in the order they were added.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/object.h"

namespace tf {

// A listener may add and remove listeners, or destroy the event. One that throws is logged and the rest still run.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Listens for as long as the event exists.
    void Add(Listener listener) { AddKeyed(nullptr, std::move(listener)); }

    // Listens until `owner` is gone or Remove(owner) is called.
    void Add(const Object* owner, Listener listener) {
        AddKeyed(owner, std::move(listener));
        entries_.back()->owner = owner;
    }

    // Listens until RemoveKeyed(key) is called.
    void AddKeyed(const void* key, Listener listener) {
        RemoveIf([](const Entry& entry) { return entry.owner.Expired(); });
        entries_.push_back(std::make_shared<Entry>(Entry{key, nullptr, std::move(listener)}));
    }

    // Takes out every listener of the owner.
    void Remove(const Object* owner) {
        RemoveIf([owner](const Entry& entry) { return entry.key == owner; });
    }
    // Takes out the listener that was added last with this key.
    void RemoveKeyed(const void* key) {
        const Entry* last = nullptr;
        for (const auto& entry : entries_) {
            if (entry->key == key) last = entry.get();
        }
        RemoveIf([last](const Entry& entry) { return &entry == last; });
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }
    bool Empty() const { return entries_.empty(); }

    void operator()(Args... args) const {
        const auto entries = entries_;
        for (const auto& entry : entries) {
            if (entry->removed || entry->owner.Expired() || !entry->listener) continue;
            Guarded("an event listener", [&] { entry->listener(args...); });
        }
    }

private:
    struct Entry {
        const void* key = nullptr;
        Handle<const Object> owner;
        Listener listener;
        bool removed = false;
    };

    template <class Test>
    void RemoveIf(Test test) {
        std::erase_if(entries_, [&](const auto& entry) { return entry->removed = test(*entry); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

// Calls a copy of `callback` if it is set, so that the callback may replace or drop its own holder.
template <class Signature, class... Args>
void CallCopy(std::function<Signature> callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace tf
