/*
 * Loads the engine's configuration once for each world. When the world ends, it shuts the engine
 * down before clearing the state that outlives the world.
 */
#include "client/battle/controller/battle_session.h"

#include <sstream>

#include "client/shell/resources/resource_mgr.h"
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;

BattleSession::~BattleSession() {
    // No director may exist yet. If one does, it exits while the pools and configuration are still
    // there.
    if (GameDirector* director = GameDirector::current()) director->exitGame();
    MatchDataPool::resetProcessState();
    MatchConfig::reset();
}

void BattleSession::ApplyConfiguration() {
    if (hadSetConfigData_) return;
    const auto text = ResourceMgr::Current().LoadText("json/MatchThreeConfig.yaml.bytes", /*crypted=*/true);
    if (!text) return;
    std::istringstream reader(*text);
    MatchConfig::Cof_SetConfigData(reader);
    hadSetConfigData_ = true;
}
