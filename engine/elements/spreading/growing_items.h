// Items that are arriving or growing: they take no hits meanwhile, and the matching phase waits for them.
#pragma once

#include "engine/board/items/obstacles.h"
#include "engine/board/support/timed_list.h"

namespace MatchThree {

// Whether an obstacle was neither hit nor created since this was last asked, and so may spread. Clears both marks.
inline bool wasLeftAlone(bool& hadMatched, int32_t& createdNum) {
    const bool leftAlone = !hadMatched && createdNum <= 0;
    hadMatched = false;
    createdNum = 0;
    return leftAlone;
}

class GrowingItems {
public:
    void add(GrowingItem& item, float seconds) {
        item.increaseBeMatchLock();
        item.IsGrowing = true;
        items_.add(&item, seconds);
        holdFor(seconds);
    }

    // Never shortens a wait that is running.
    void holdFor(float seconds) {
        if (seconds > waitTime_) waitTime_ = seconds;
    }

    void update(float dTime) {
        if (waitTime_ > 0.0f) waitTime_ -= dTime;
        items_.countDown(dTime, [](GrowingItem* item) {
            item->decreaseBeMatchLock();
            item->IsGrowing = false;
        });
    }

    bool finished() const { return waitTime_ <= 0.0f; }

private:
    TimedList<GrowingItem*> items_;
    float waitTime_ = 0.0f;
};

}  // namespace MatchThree
