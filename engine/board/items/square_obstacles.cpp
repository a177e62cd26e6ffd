/*
 * Takes hits on four-cell obstacles: the dish and the bomb lower the owner's level, the cake that
 * of the quarter hit.
 */
#include "engine/board/items/square_obstacles.h"

namespace MatchThree {

bool ItemFruitDish::itemMatchDecreaseLevel(int32_t) {
    ItemFruitDish& dish = reality();
    if (dish.ItemLevel() <= 0) return false;
    dish.SetItemLevel(dish.ItemLevel() - 1);
    if (dish.ItemLevel() == 0) {
        dish.realityIntoMatch();
    } else {
        // Just the quarter that was hit recovers, though the owner lost the level.
        itemIntoMatchRecover();
    }
    return true;
}

void ItemFruitDish::realityIntoMatch() {
    if (!isReality()) return;
    startRemoval();
    for (ItemFruitDish* quarter : related()) quarter->startRemoval();
}

bool ItemJellyBomb::itemMatchDecreaseLevel(int32_t) {
    // This already reads the owner's level, the same one lowered below.
    if (ItemLevel() <= 0) return false;
    reality().loseLevel();
    return true;
}

bool ItemJellyCake::itemMatchDecreaseLevel(int32_t) {
    if (ItemLevel() <= 0) return false;
    loseLevel();
    return true;
}

}  // namespace MatchThree
