// The life of a battle, its node cache, and what the controller passes on to others.
#include "client/battle/controller/battle_manager.h"

#include <stdexcept>

#include "client/battle/controller/battle_session.h"
#include "client/battle/controller/game_scene.h"
#include "client/battle/controller/swap_hints.h"
#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/match/combinations.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/props/prop_use_control.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/root/game_app.h"
#include "engine/turn/game_director.h"
#include "platform/base/random.h"
#include "platform/script/lua_state.h"

using namespace MatchThree;

namespace {

constexpr int kRandomSeedEnd = 99999;

void RefuseInsideDelivery() {
    if (MsgDispatch::getInstance().isDelivering()) {
        throw std::logic_error("a battle cannot begin or end while a message is delivered: wait for the next Update");
    }
}

void EndEngine() {
    if (GameDirector* director = GameDirector::current()) director->exitGame();
}

}  // namespace

BattleManager& Battle() {
    BattleManager* battle = BattleManager::getInstance();
    if (!battle) throw std::logic_error("there is no battle");
    return *battle;
}

std::shared_ptr<BattleManager> BattleManager::Create() {
    RefuseInsideDelivery();
    BattleSession& session = BattleSession::Current();
    if (const auto last = session.battle) last->Leave();
    session.battle = std::make_shared<BattleManager>();
    session.battle->stage_.MakeCurrent();
    MsgDispatch::getInstance().registMsgReceive(session.battle.get());
    return session.battle;
}

BattleManager* BattleManager::getInstance() {
    return BattleSession::Current().battle.get();
}

std::shared_ptr<BattleManager> BattleManager::SharedInstance() {
    return BattleSession::Current().battle;
}

BattleManager::BattleManager()
    : hints_(std::make_unique<SwapHints>()), canvasScaleFactor_(GameApp::App().GetCanvasScaleFactor()) {}

BattleManager::~BattleManager() = default;

// Reading a level and filling its board take seconds on the largest boards that the reader accepts, bounded by them.
void BattleManager::readyBattle(int levelId, int levelType) {
    const tf::UntimedWork reading;
    RefuseInsideDelivery();
    if (!IsCurrent()) throw std::logic_error("a newer BattleManager has replaced this one");
    if (!GameScene::Instance()) throw std::logic_error("the battle scene is not loaded");
    BattleSession& session = BattleSession::Current();
    const std::string level = loadLevelInfo(levelId, levelType);
    // The engine chooses its drop model when it is made.
    session.ApplyConfiguration();

    // An attempt that ended without gameExit has left its flights on pooled nodes and its coins in the controls.
    if (IsLaunched()) DropPresentation();
    EndEngine();
    MsgDispatch::getInstance().registMsgReceive(this);
    OrderedMap<MyElement, int> elements;
    GameDirector::getInstance().loadElementTypeWithData(level, elements);

    session.levelInfo = level;
    stage_.OpenScope();
    IsSkipBalance = false;
    EffRootObject = GameScene::Instance()->node().Find("EffRoot");
    Pools().createPool(level);
    LoadCombinationTemplates();
    RequestBattleSounds(elements);
    launchControl();
}

void BattleManager::intoBattle(int levelId, int levelType, uint64_t seed) {
    const tf::UntimedWork filling;
    RefuseInsideDelivery();
    RequirePlaying();
    const std::string level = loadLevelInfo(levelId, levelType);
    const bool fixedSeed = seed != 0;
    Engine().setChessBoardSeed(fixedSeed ? seed : static_cast<uint64_t>(tf::RandomInt(0, kRandomSeedEnd)), fixedSeed);
    Engine().loadLevelData(level, {ChessBoardCenter.x, ChessBoardCenter.y});
    loadGameDisplay();
    PropUseControl::getInstance().handleClearAllPropsList();
    battleUsedTime_ = 0.0f;
}

void BattleManager::StartBattle() {
    RequirePlaying();
    BattleStatus = BattleStatus_Running;
    Engine().gameStart();
}

void BattleManager::update(float dTime) {
    if (!IsPlaying() || (BattleStatus != BattleStatus_Running && BattleStatus != BattleStatus_GameOver)) return;
    battleUsedTime_ += dTime;
    if (isStateWaitSwap()) {
        // Not the frame's time: these timers count frames.
        const float step = tf::Time().fixedDelta;
        if (!IsTutorial && !UsingProp && registerCount_ != 0) hints_->Wait(step);
        CountDownSelection(step);
    } else {
        hints_->Interrupt();
        IsHintOver = false;
    }
    Engine().matchGameLoop(dTime);
}

void BattleManager::gameReborn(int addStep) {
    RequirePlaying();
    if (!Engine().checkHaveRebornCondition()) return;
    Engine().increaseStepToContinue(addStep);
    if (const tf::Node* counter = FindExpected(kStepPanelPath)) {
        FrameAniManager::getInstance().PlayAddStep(counter->Position(), addStep);
    }
    PropUseControl::getInstance().ClearPropIndex();
    BattleStatus = BattleStatus_Running;
}

void BattleManager::gameOver() {
    if (!Scope()) return;
    EndPlay();
    for (BattleControlBase* control : battleManagerList_) control->gameOver();
}

void BattleManager::gameExit() {
    if (!IsCurrent()) return;
    Leave();
    BattleSession::Current().levelInfo.reset();
}

void BattleManager::EndPlay() {
    RefuseInsideDelivery();
    EndEngine();
    stage_.CloseScope();
    hints_ = std::make_unique<SwapHints>();
    hideSeletedTagSprite();
    Pools().despawnAll();
    stage_.DestroyOwnedNodes();
    stage_.ForgetAll();
    ParticleManager::ClearQuanXiaoAni();
}

void BattleManager::Leave() {
    RefuseInsideDelivery();
    MsgDispatch::getInstance().removeMsgReceive(this);
    if (IsLaunched()) DropPresentation();
    DropTouchHandlers();
    ClearAlllockedPieces();
    ReleaseScriptReferences();
}

void BattleManager::DropPresentation() {
    gameOver();
    Pools().destoryPool();
    for (BattleControlBase* control : std::exchange(battleManagerList_, {})) control->gameExit();
    tf::Use<BattleControls>().DropAll();
    ParticleManager::Clear();
    MsgDispatch::getInstance().clearMsgReceive();
    // The next battle makes its own, perhaps in the same scene.
    DestroyNode(std::exchange(backgroundObject_, nullptr));
    DestroyNode(std::exchange(seletedTagObject_, nullptr));
    if (AudioManager* audio = AudioManager::Existing()) audio->EmptyPlaylist();
}

void BattleManager::ReleaseScriptReferences() {
    battleMsgLuaReceiver_.reset();
    stage_.ReleaseHooks();
}

bool BattleManager::IsPlaying() const {
    return Scope() && GameDirector::current();
}

void BattleManager::RequirePlaying() const {
    if (!IsPlaying()) throw std::logic_error("no battle is running: call readyBattle first");
}

bool BattleManager::isConsumeStep() const {
    return IsPlaying() && Engine().getMoveStep() > 0;
}

bool BattleManager::isStateWaitSwap() const {
    return IsPlaying() && Engine().MatchState() == GameState_WaitSwap;
}

PropUseControl& BattleManager::Props() const {
    RequirePlaying();
    return PropUseControl::getInstance();
}

void BattleManager::handlePropUsedHighPriority(const PropList& usedPropList) {
    Props().handlePropUsedHighPriority(usedPropList);
}

void BattleManager::handleMachineBoosterBeforeLevel(const PropList& boosterList) {
    Props().hanldeMachineBoosterBeforeLevel(boosterList);
}

void BattleManager::handlePropUsedBeforeLevel(const PropList& usedPropList, bool /*isClearPropsList*/) {
    Props().handlePropUsedBeforeLevel(usedPropList);
}

void BattleManager::handlePropUsedEveryStep() {
    if (IsPlaying()) Props().handlePropUsedEveryStep();
}

void BattleManager::clickUseProp(int propID, bool showmask) {
    if (IsPlaying()) Props().clickUseProp(propID, showmask);
}

void BattleManager::cancelPropUse() {
    if (IsLaunched()) PropUseControl::getInstance().cancelPropUse();
}

void BattleManager::clearHint() {
    hints_->Clear();
}

void BattleManager::StartDirectionHint() {
    if (IsPlaying()) Engine().startMoveLineTips();
}
