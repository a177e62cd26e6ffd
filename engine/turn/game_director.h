// The engine's entry point for one battle: it owns the board and every control, and runs the turn state machine.
// Callers command it and step it once a frame; it answers through the message bus. The bodies are in director/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"
#include "engine/board/match_swap.h"
#include "engine/board/messages/msg_dispatch.h"
#include "engine/board/support/ordered_map.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class BearBottomIceControl;
class BearInHoneyControl;
class BlackCandyControl;
class BlockBase;
class ChocolateControl;
class CollectPiecesControl;
class DropControlBase;
class EggControl;
class ItemBase;
struct ItemBlackCandy;
class ItemControl;
struct ItemTransBoard;
class JellyBombControl;
class JellyCakeControl;
class LampControl;
class LevelDataLoader;
class MarshmallowControl;
class MatchChain;
class MatchControl;
class MatchDataPool;
class MatchItem;
class MoveLineTipsControl;
class MushroomControl;
class OverSizeChessboardControl;
class Pieces;
class PiecesOperateControl;
class PropHintControl;
class ScoreControl;
class SkillManager;
class SwapTipsControl;
class TimeControl;

// Cells off the board, and every cell before a level is loaded, answer false or null.
class GameDirector : public std::enable_shared_from_this<GameDirector> {
public:
    using IntoNextStateHandler = std::function<void()>;
    // (special, how many)
    using EffectCounts = std::vector<std::pair<PiecesEffectType, int>>;

    // The running battle's director. The first call, and the first after exitGame, makes a new one. Whoever outlives
    // the battle keeps weak_from_this(), which expires with it.
    static GameDirector& getInstance();
    // Null between battles; never makes one.
    static GameDirector* current() { return s_GameDirector.get(); }

    ~GameDirector();
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    // Life of a battle.

    // `centerPos` is the board's centre in world units. Throws LevelError for a level that cannot be used. A director
    // loads one level: after a failure too, the next needs exitGame first.
    void loadLevelData(std::string_view dataString, MatchVec2 centerPos);
    void gameStart();
    void matchGameLoop(float dTime);
    // Destroys this director. Refused with std::logic_error inside a frame or a message's delivery, where the engine
    // goes on using the level.
    void exitGame();

    bool isLoaded() const { return loadState_ == LoadState::Loaded; }
    // Inside a frame or a message's delivery.
    bool isBusy() const;

    GameState MatchState() const { return m_MatchState; }
    void SetMatchState(GameState state);
    // Waits, enters `nextState`, then runs the handler.
    void intoDelayToNextState(GameState nextState, float delayTime, IntoNextStateHandler handler = {});

    // Set-up.

    void setChessBoardSeed(uint64_t seed, bool fixedSeed);
    void setMoveAiSeed(uint64_t seed);
    void loadElementTypeWithData(std::string_view dataString, OrderedMap<MyElement, int>& elementTypeList) const;
    OrderedMap<MissionTypeEnum, int> loadMissionWithData(std::string_view dataString) const;
    MatchVec2 getCenterPos() const;
    // The bus keeps the list itself: see MsgDispatch.
    void setMsgDispatchLimit(std::shared_ptr<MsgDispatch::TypeList> msgDispatchLimit);
    // Changes the tunable, so it holds for later battles too.
    void setSwapEnableInMatching(bool enable);
    void resetStarScore(int star1, int star2, int star3);
    void resetStepLimit(int step);

    // The player's input.

    bool isCurrrentSwapPiecesEnable() const;
    bool trySwapPieces(int fromColumn, int fromRow, int toColumn, int toRow);
    bool tryClickEffectPiecesMatch(int column, int row);
    // Like checkAllMissionComplete, these two latch the missions as met.
    bool isExistSwapEnablePieces(int column, int row);
    bool checkPiecesCouldSwap(Pieces* pieces);
    bool isPiecesCouldDoubleClickMatch(int column, int row) const;

    // Boosters. None costs a move, and those that change the board act only in GameState_WaitSwap.

    void useDoubleFishProp();
    void useShuffleItem();
    bool checkUseHammerEnable(int column, int row) const;
    // The piece that the hammer would hit; null when it would hit an item first, or nothing.
    Pieces* checkHammerItemMatchPieces(int column, int row) const;
    void useHammerItem(int column, int row);
    bool checkUseCrossMatchEnable(int column, int row) const;
    void useCrossMatchItem(int column, int row);
    bool checkBombPropEnableAtColumnRow(int column, int row) const;
    void useBombPropAtColumnRow(int column, int row);
    // The cells that it will hit; nothing when it was refused.
    std::optional<std::vector<CoordinateInt>> useRandomMatchProp();
    void useForceSwapItem(int fromColumn, int fromRow, int toColumn, int toRow);
    // What it places is taken off `tempList` before the message goes out.
    bool randomChangeToEffectPieces(EffectCounts& tempList,
                                    const std::vector<CoordinateInt>& disableRandomEffectPiecesList);
    bool fixedPosChangeToEffectPieces(EffectCounts tempList, const std::vector<CoordinateInt>& fixedPosList);
    void increasePosNeverBeFishTarget(const std::vector<CoordinateInt>& posList);
    void increaseStep(int step);

    // Continuing after a loss, and the timed states.

    void increaseStepToContinue(int step);
    void increaseTimeToContinue(int time);
    void increaseTime(int time);
    bool checkHaveRebornCondition() const { return !missionImpossible; }
    // The missions are met, but the score is short of one star.
    bool checkCompleteButOneStarScore() const;
    void increaseAllCompleteTime(float time);
    void setCurrentStateTime(float time) { stateKeepTime = time; }
    void increaseCurrentStateTime(float time) { stateKeepTime += time; }

    // NPC skills.

    // A skill charged by moves. Throws std::invalid_argument when it needs a number that `paramList` lacks.
    void increaseSkill(SkillTypeEnum skillType, int roundStep, int affectCount,
                       const std::vector<std::string>& paramList);
    // A skill charged by collecting pieces of one colour.
    void increaseSkill(SkillTypeEnum skillType, PiecesType collectPiecesType, int collectPiecesCount,
                       const std::vector<std::string>& paramList);
    SkillTypeEnum getSkillID() const { return skillID; }
    PiecesType getSkillCollectPiecesType() const { return skillCollectPiecesType; }
    int getSkillCollectPiecesCount() const { return skillCollectPiecesCount; }

    // Tips and automatic play.

    void getSwapMatchInfoMsg();
    void startMoveLineTips();
    int findPosToCompleteMission();
    // Draws from the clock, so it does not replay; randomSwapOnceAI does.
    std::optional<MatchSwap> randomSwapOnce();
    std::optional<MatchSwap> randomSwapOnceAI();
    const std::vector<MatchSwap>& getAllSwapEnableData() const;
    std::optional<MatchSwap> fixedMatchSwap(int columnA, int rowA, int columnB, int rowB) const;
    std::vector<MatchChain> getMatchChainOfSwap(const MatchSwap& swap);

    // The board.

    bool tilesExistAtColumnRow(int column, int row) const;
    Pieces* piecesAtColumnRow(int column, int row) const;
    MatchItem* itemsAtColumnRow(int column, int row) const;
    MatchVec2 pointForColumnRow(int column, int row) const;
    void getTransBoardList(std::vector<ItemTransBoard*>& transBoardList) const;
    BlockBase* getFixedElement(MyElement eleType, int column, int row) const;
    bool isExistFixedElement(MyElement eleType, int column, int row, int minLevel) const;
    bool isExistFixedElementWholeChessboard(MyElement eleType) const;
    // (0, 0) for a hole.
    CoordinateInt getMoveDiretionAtTile(int column, int row) const;
    MyElement getTopOrderElementTypeAtColumnRow(int column, int row) const;
    ItemBase* getClickRespondItemAtColumnRow(int column, int row) const;
    bool isValidColumnRow(int column, int row) const;
    bool isMatchZoneColumnRow(int column, int row) const;
    bool isOverSizeChessboard() const;
    const std::vector<CoordinateInt>& getOverSizeChessboardFocusData() const;
    std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>> getTwinBlackCandyList() const;

    // The level's counters.

    MissionLimitTypeEnum getMissionLimitType() const;
    int getRemainStep() const;
    int getMoveStep() const;
    int getStepLimit() const;
    int getTimeLimit() const;
    float getRemainTime() const;
    int getCurrentScore() const;
    int getOneStarScore() const;
    int getTwoStarScore() const;
    int getThreeStarScore() const;
    const OrderedMap<MissionTypeEnum, int>& getMissionTarget() const;
    const OrderedMap<MissionTypeEnum, int>& getMissionProgress() const;

    // Once true, true for the rest of the battle.
    bool checkAllMissionComplete();
    // Lets obstacles spread or grow. True when any did.
    bool triggerAfterHandleComplete();
    // Starts clearing the honey that is left. True when there is any.
    bool checkHandleElementWhenCompleteMissionOrBeforeChangeFocus();

    // For the rest of the engine.

    MatchDataPool& level() const { return *_level; }
    // Board objects live as long as the pool: alias this pointer, or keep a weak one, to hold them.
    const std::shared_ptr<MatchDataPool>& sharedLevel() const { return _level; }
    MatchControl& getMatchControl() const { return *_matchControler; }
    TimeControl& getIimeControl() const { return *_timeControl; }
    // Null until a level is loaded.
    JellyBombControl* getJellyBombControl() const { return _jellyBombControl; }
    JellyCakeControl* getJellyCakeControl() const { return _jellyCakeControl; }

    // A swap or tap has set something off: it costs a move unless it was forced, and starts a matching phase.
    void operatePiecesStrikeMatch(bool forceSwap);
    // A forced swap has changed the board without setting anything off.
    void refreshPossibleSwaps();
    void consumeStep();
    void createControlWithExistedElement();
    void createControlWithElement(MyElement eleType);
    void addMissionTargetNum(MissionTypeEnum eleType, int count);
    void completeSkillCollectPieces(Pieces* pieces);
    void updatePiecesMoveComplete();

private:
    // What happens at most once in a turn.
    struct TurnFlags {
        bool haveConsumeStepThisTurn = false;
        bool hadHandleTransBoard = false;
        bool hadHandleFlyJump = false;
        bool hadSkillHandle = false;
        bool hadSkillRestore = false;
        bool flagHandleElementFunctionOnce = false;
    };
    enum class ShowTimeSection { NotStarted, SpecialsFired, MovesConverted };
    enum class LoadState { Empty, Loading, Loaded, Exited };

    GameDirector();
    template <typename Control>
    Control* append();
    template <typename Control>
    void createOnce(Control*& control);
    void forEachControl(void (BaseControl::*hook)());
    void buildOpeningBoard();

    // One frame.
    void runState(float dTime);
    bool countDown(float dTime);
    void waitForSwap(float dTime);
    void endDelay();
    void clearOneStep();
    void postGameOver();
    void reportFrame();

    // What follows a matching phase.
    void handleAfterMatchRunning();
    bool checkMatchComplete();
    bool checkHandleElementFunction();
    bool checkHandleChameleonAndFlies();
    bool checkHandleSkill();
    bool checkExistCouldSwaps();
    bool tryChessBoardShuffle();
    bool shuffleBoard(float wait, bool useItem);
    void completeCurrentTurn();
    void leaveTurn();
    void intoNextTurn();
    bool checkCompleteMissionPossible();
    bool checkStepOrTimeUseUp();
    void loseForGood();
    void intoMissionAllComplete();
    void intoShowTime();
    void fireRemainingSpecials();
    void convertRemainingMoves();

    bool acceptsBooster() const { return isLoaded() && m_MatchState == GameState_WaitSwap; }
    // Waits, then goes on with a matching phase.
    void pause(float seconds) { intoDelayToNextState(GameState_Matching, seconds); }
    bool startBooster(bool allowed, float wait);
    bool announceNewSpecials(const std::vector<Pieces*>& changed);

    static std::shared_ptr<GameDirector> s_GameDirector;

    // First, so that it is destroyed last: everything below refers to it.
    std::shared_ptr<MatchDataPool> _level;
    std::unique_ptr<LevelDataLoader> _levelDataLoader;
    // In the order of every hook and update.
    std::vector<std::unique_ptr<BaseControl>> controlerList;

    // Members of the list.
    PiecesOperateControl* _piecesOperateControl = nullptr;
    MatchControl* _matchControler = nullptr;
    DropControlBase* _dropControl = nullptr;
    ItemControl* _itemControler = nullptr;
    CollectPiecesControl* _collectPiecesControl = nullptr;
    SkillManager* _skillControler = nullptr;
    JellyBombControl* _jellyBombControl = nullptr;
    JellyCakeControl* _jellyCakeControl = nullptr;
    BearBottomIceControl* _bearBottomIceControl = nullptr;
    ChocolateControl* _chocolateControl = nullptr;
    MushroomControl* _mushroomControl = nullptr;
    LampControl* _lampControl = nullptr;
    MarshmallowControl* _marshmallowControler = nullptr;
    BlackCandyControl* _blackCandyControler = nullptr;
    EggControl* _eggControl = nullptr;
    BearInHoneyControl* _bearInHoneyControl = nullptr;
    OverSizeChessboardControl* _overSizeChessboardControl = nullptr;

    // These get no hooks.
    std::unique_ptr<ScoreControl> _scoreControler;
    std::unique_ptr<SwapTipsControl> _swapTipsControl;
    std::unique_ptr<MoveLineTipsControl> _moveLineTipsControl;
    std::unique_ptr<TimeControl> _timeControl;
    std::unique_ptr<PropHintControl> _propHintControl;

    LoadState loadState_ = LoadState::Empty;
    int framesRunning_ = 0;
    GameState m_MatchState = GameState_None;
    GameState m_MatchNextState = GameState_None;
    IntoNextStateHandler _intoNextStateHandler;
    // Seconds left in GameState_DelayToNext, GameState_AllComplete or GameState_ClearingStep.
    float stateKeepTime = 0.0f;
    TurnFlags turn_;
    ShowTimeSection sectionForShowTime = ShowTimeSection::NotStarted;
    bool allMissionHadComplete = false;
    // Lost in a way that more moves cannot mend.
    bool missionImpossible = false;

    // The last collect-charged skill that was added.
    SkillTypeEnum skillID = SkillType_None;
    PiecesType skillCollectPiecesType = PiecesType_None;
    int skillCollectPiecesCount = 0;
};

}  // namespace MatchThree
