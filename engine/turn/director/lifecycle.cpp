// Building the director and its controls, loading a level, and ending the battle.
#include <stdexcept>

#include "engine/board/blocks/match_uuid_creator.h"
#include "engine/board/config/match_config.h"
#include "engine/board/level/level_data_loader.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/blockers/black_candy_control.h"
#include "engine/elements/blockers/egg_control.h"
#include "engine/elements/blockers/item_fence_control.h"
#include "engine/elements/blockers/jelly_controls.h"
#include "engine/elements/blockers/magic_box_control.h"
#include "engine/elements/blockers/mushroom_control.h"
#include "engine/elements/blockers/popping_candy_control.h"
#include "engine/elements/blockers/rocket_shell_control.h"
#include "engine/elements/collectables/bear_bottom_ice_control.h"
#include "engine/elements/collectables/bear_in_honey_control.h"
#include "engine/elements/collectables/collect_pieces_control.h"
#include "engine/elements/collectables/gift_pieces_control.h"
#include "engine/elements/hints/move_line_tips_control.h"
#include "engine/elements/hints/prop_hint_control.h"
#include "engine/elements/hints/swap_tips_control.h"
#include "engine/elements/movers/item_control.h"
#include "engine/elements/progress/over_size_chessboard_control.h"
#include "engine/elements/progress/time_control.h"
#include "engine/elements/skills/skill_manager.h"
#include "engine/elements/spreading/chocolate_control.h"
#include "engine/elements/spreading/lamp_control.h"
#include "engine/elements/spreading/marshmallow_control.h"
#include "engine/turn/drop/drop_control.h"
#include "engine/turn/drop/drop_control_v2.h"
#include "engine/turn/game_director.h"
#include "engine/turn/input/pieces_operate_control.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/common_score_control.h"

namespace MatchThree {

std::shared_ptr<GameDirector> GameDirector::s_GameDirector;

// The pointer is still empty while the constructor runs. A control that called this from its own
// constructor would therefore start building a second director, and so on without end.
GameDirector& GameDirector::getInstance() {
    // The constructor is private, which rules out make_shared.
    if (!s_GameDirector) s_GameDirector.reset(new GameDirector());
    return *s_GameDirector;
}

// The list owns the control, and the returned pointer is just a way to reach it by its own type.
// The pointer stays good when the list grows, because the vector moves the unique_ptr and not the
// control.
template <typename Control>
Control* GameDirector::append() {
    controlerList.push_back(std::make_unique<Control>(*_level));
    return static_cast<Control*>(controlerList.back().get());
}

// The member pointer is taken by reference: the first call fills it and later calls do nothing.
// Kinds that share a control can thus all ask for it.
template <typename Control>
void GameDirector::createOnce(Control*& control) {
    if (!control) control = append<Control>();
}

GameDirector::GameDirector()
    : _level(std::make_shared<MatchDataPool>()), _levelDataLoader(std::make_unique<LevelDataLoader>(*_level)) {
    // The order of these calls is the order in which updates and hooks run, so moving a line
    // changes how a frame plays out.
    _piecesOperateControl = append<PiecesOperateControl>();
    _matchControler = append<MatchControl>();
    // The drop model is read once, here. Changing the setting later has no effect on a director
    // that already exists.
    if (MatchConfig::Cof_DropModel == 1) {
        _dropControl = append<DropControl>();
    } else {
        _dropControl = append<DropControlV2>();
    }
    _itemControler = append<ItemControl>();
    _collectPiecesControl = append<CollectPiecesControl>();
    append<GiftPiecesControl>();
    append<PoppingCandyControl>();
    append<MagicBoxControl>();
    append<RocketShellControl>();
    append<ItemFenceControl>();
    _skillControler = append<SkillManager>();

    // These helpers are not in controlerList, so they get no hooks, and the director calls them by
    // name. The swap tips take the match control, so they must come after it has been appended.
    _scoreControler = std::make_unique<CommonScoreControl>(*_level);
    _swapTipsControl = std::make_unique<SwapTipsControl>(*_level, *_matchControler);
    _moveLineTipsControl = std::make_unique<MoveLineTipsControl>(*_level);
    _timeControl = std::make_unique<TimeControl>();
    _propHintControl = std::make_unique<PropHintControl>(*_level);
    _level->onMissionDelay = [this](float seconds) { _timeControl->setTimeWithDelayCompleteMission(seconds); };
}

GameDirector::~GameDirector() {
    // A script may keep the pool for longer.
    _level->onMissionDelay = nullptr;
}

// The loop walks controlerList itself, so a hook that appended a control would invalidate the
// iteration.
void GameDirector::forEachControl(void (BaseControl::*hook)()) {
    for (const auto& control : controlerList) (*control.*hook)();
}

void GameDirector::createControlWithElement(MyElement eleType) {
    // Before a level is read there is no board for a control to work on; loading creates them all.
    if (loadState_ == LoadState::Empty) return;
    switch (eleType) {
        case Ele_Chocolate:
        case Ele_WhiteChoc: return createOnce(_chocolateControl);
        case Ele_Egg: return createOnce(_eggControl);
        case Ele_BearBottomIce: return createOnce(_bearBottomIceControl);
        case Ele_JellyCake: return createOnce(_jellyCakeControl);
        case Ele_Marshmallow_Lump:
        case Ele_Marshmallow_Net: return createOnce(_marshmallowControler);
        case Ele_Honey:
        case Ele_BearInHoney: return createOnce(_bearInHoneyControl);
        case Ele_BlackCandy: return createOnce(_blackCandyControler);
        case Ele_Lamp: return createOnce(_lampControl);
        case Ele_Mushroom: return createOnce(_mushroomControl);
        case Ele_JellyBomb: return createOnce(_jellyBombControl);
        default: return;
    }
}

// One kind per control is enough: chocolate also stands for white chocolate, the marshmallow lump
// for the net, and the bear in honey for honey. The order of the list fixes where these controls
// stand in controlerList.
void GameDirector::createControlWithExistedElement() {
    // Every level gets them all: gifts and skills can bring obstacles that the board did not start with.
    for (const MyElement kind : {Ele_JellyBomb, Ele_JellyCake, Ele_BearBottomIce, Ele_Chocolate, Ele_Mushroom, Ele_Lamp,
                                 Ele_Marshmallow_Lump, Ele_BlackCandy, Ele_Egg, Ele_BearInHoney}) {
        createControlWithElement(kind);
    }
    // On a board of normal size the pointer stays null, which is why addMissionTargetNum tests it.
    if (isOverSizeChessboard()) createOnce(_overSizeChessboardControl);
}

void GameDirector::loadLevelData(std::string_view dataString, MatchVec2 centerPos) {
    if (loadState_ != LoadState::Empty) throw std::logic_error("a director loads one level: call exitGame first");
    // Loaded is set at the very end. If anything below throws, the state stays at Loading, and
    // another load is refused until exitGame has dropped this director and getInstance has built a
    // new one.
    loadState_ = LoadState::Loading;
    SetMatchState(GameState_None);
    MatchUUIDCreator::getInstance().clearUUID();
    _level->CenterPos = centerPos;
    if (!_levelDataLoader->loadLevelFromDataString(dataString)) throw LevelError("the level text is empty");
    // A board that cannot be built is reported as LevelError, like an empty text, so the caller
    // has one type to catch for both.
    try {
        buildOpeningBoard();
    } catch (const BoardError& error) {
        throw LevelError(error.what());
    }
    // The turn record is reset after the board is built, so whatever the set-up did does not count
    // as part of the first turn.
    turn_ = {};
    allMissionHadComplete = false;
    loadState_ = LoadState::Loaded;
}

// All the controls must exist before the first hook, or a late one would miss initData. The pieces
// and items are placed between the two ready hooks, so the first hook sees the board before
// filling and the second sees it filled.
void GameDirector::buildOpeningBoard() {
    createControlWithExistedElement();
    forEachControl(&BaseControl::initData);
    _level->initGameStart();
    forEachControl(&BaseControl::readyBeforeInitChessBoard);
    _matchControler->initPieces();
    _itemControler->setItemsBeforeStart();
    forEachControl(&BaseControl::readyAfterInitChessBoard);
}

void GameDirector::gameStart() {
    if (!isLoaded()) throw std::logic_error("no level is loaded");
    // Play opens in the matching phase, not in waiting for a swap, so the controls run and the
    // end-of-phase checks are made before the first input.
    SetMatchState(GameState_Matching);
}

// Messages are also posted outside a frame, for example by a booster, so the frame count alone
// would not be enough.
bool GameDirector::isBusy() const {
    return framesRunning_ > 0 || MsgDispatch::getInstance().isDelivering();
}

void GameDirector::exitGame() {
    // A holder of an ended director may call this again, and it must not end the battle that has
    // since begun.
    if (this != current()) return;
    MsgDispatch& bus = MsgDispatch::getInstance();
    if (isBusy()) {
        throw std::logic_error("a battle cannot end inside its own frame or while a message is delivered");
    }
    // The hooks run first, while the level and all the other controls still exist.
    forEachControl(&BaseControl::deleteData);
    bus.clearMsgDispatchLimit();
    ObjectCache::exitGame();
    // Whoever still holds this director holds one without a level.
    loadState_ = LoadState::Exited;
    m_MatchState = GameState_None;
    _intoNextStateHandler = nullptr;
    bus.removeMsgReceive(_matchControler);
    // This must stay last: if nobody else holds the director, it is destroyed here, and its
    // members can no longer be touched.
    s_GameDirector.reset();
}

}  // namespace MatchThree
