/*
 * Reaches the running engine and throws when there is none.
 */
#include "client/battle/stage/engine_objects.h"

#include <stdexcept>

#include "engine/turn/game_director.h"

using namespace MatchThree;

GameDirector& Engine() {
    GameDirector* director = GameDirector::current();
    if (!director) throw std::logic_error("no battle is running");
    return *director;
}

// This shares ownership of the whole level, so one block held through Share keeps the level alive.
std::shared_ptr<void> BoardLifetime() {
    return Engine().sharedLevel();
}
