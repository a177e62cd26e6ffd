// Jelly cakes and jelly bombs, both two cells by two, explode when they are worn down. No swap is accepted from the
// start of an explosion until the match resolution reports its end.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

// A cake goes off when each of its four quarters is at level 0.
class JellyCakeControl : public BaseControl {
public:
    explicit JellyCakeControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override;

    // True when a cake exploded.
    bool checkJellyCakeTrigger();
    void jellyCakeBombOver(ItemJellyCake* owner);

private:
    MatchDataPool& level;
};

// A bomb goes off when the level that its quarters share is 0.
class JellyBombControl : public BaseControl {
public:
    explicit JellyBombControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override;

    // True when a bomb exploded.
    bool checkJellyBombTrigger();
    void jellyBombBombOver(ItemJellyBomb* owner);

private:
    MatchDataPool& level;
};

}  // namespace MatchThree
