// Values that each wait for a time of their own.
#pragma once

#include <vector>

namespace MatchThree {

template <typename T>
class TimedList {
public:
    void add(T value, float seconds) { entries_.push_back({value, seconds}); }
    bool empty() const { return entries_.empty(); }

    // Drops every value whose time runs out in this frame and passes it to onExpired, oldest first.
    template <typename OnExpired>
    void countDown(float dTime, OnExpired onExpired) {
        if (entries_.empty()) return;
        auto kept = entries_.begin();
        for (Entry& entry : entries_) {
            entry.seconds -= dTime;
            if (entry.seconds > 0.0f) {
                *kept++ = entry;
            } else {
                onExpired(entry.value);
            }
        }
        entries_.erase(kept, entries_.end());
    }

private:
    struct Entry {
        T value;
        float seconds = 0.0f;
    };

    std::vector<Entry> entries_;
};

}  // namespace MatchThree
