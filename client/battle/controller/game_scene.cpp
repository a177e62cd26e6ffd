/*
 * Drives the battle from the life of its scene: creation registers the scene with the world, each
 * frame steps the battle, and destruction ends it. The battle may be null, so both hooks that use
 * it check first.
 */
#include "client/battle/controller/game_scene.h"

#include "client/battle/controller/battle_manager.h"
#include "client/shell/lua/lua_mananger.h"
#include "engine/turn/game_director.h"

namespace {

struct Latest final : tf::System {
    tf::Handle<GameScene> scene;
};

// From the swap to the next wait for one, bonus included: the frames that a player watches most closely.
bool IsBoardInMotion() {
    const MatchThree::GameDirector* engine = MatchThree::GameDirector::current();
    if (!engine) return false;
    const MatchThree::GameState state = engine->MatchState();
    return state != MatchThree::GameState_None && state != MatchThree::GameState_WaitSwap &&
           state != MatchThree::GameState_GameOver;
}

}  // namespace

GameScene* GameScene::Instance() {
    return tf::Use<Latest>().scene;
}

MatchThree::GameDirector& GameScene::Director() {
    return MatchThree::GameDirector::getInstance();
}

void GameScene::OnCreate() {
    tf::Use<Latest>().scene = this;
}

void GameScene::OnUpdate() {
    if (const auto battle = BattleManager::SharedInstance()) battle->update(tf::Time().delta);
    // Asked after the step, so it sees the state that this frame's update left behind.
    if (IsBoardInMotion()) LuaMananger::HoldHousekeeping();
}

void GameScene::OnDestroy() {
    const auto battle = BattleManager::SharedInstance();
    // If a newer scene has registered by now, Instance() is no longer this one, and the launched
    // battle is left alone.
    if (battle && battle->IsLaunched() && Instance() == this) battle->gameExit();
}
