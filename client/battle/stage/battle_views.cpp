/*
 * Keeps the table of views in a system of the world: registering moves in a whole new table, and
 * readers get a reference to it, not a copy.
 */
#include "client/battle/stage/battle_views.h"

#include "platform/scene/world.h"

namespace {

struct Registry final : tf::System {
    BattleViews views;
};

}  // namespace

const BattleViews& BattleViews::Registered() {
    return tf::Use<Registry>().views;
}

void BattleViews::Register(BattleViews views) {
    tf::Use<Registry>().views = std::move(views);
}
