#include "client/battle/controller/game_scene.h"

#include "client/battle/controller/battle_manager.h"
#include "engine/turn/game_director.h"

namespace {

struct Latest final : tf::System {
    tf::Handle<GameScene> scene;
};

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
}

void GameScene::OnDestroy() {
    const auto battle = BattleManager::SharedInstance();
    if (battle && battle->IsLaunched() && Instance() == this) battle->gameExit();
}
