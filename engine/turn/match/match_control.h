// Resolves everything that clears the board: chains, specials and their combinations, boosters and obstacle strikes.
// It also fills and shuffles the board and lists the possible moves. The bodies are spread by concern over
// match/match_control_*.cpp, effects/ and fish/; each group below names its file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/board/board_stamp.h"
#include "engine/board/match_swap.h"
#include "engine/board/support/spare_vector.h"
#include "engine/turn/base_control.h"
#include "engine/turn/effects/combination_delays.h"
#include "engine/turn/effects/obstacle_delays.h"
#include "engine/turn/effects/special_delays.h"
#include "engine/turn/fish/fish_control.h"
#include "engine/turn/fish/fish_delays.h"
#include "engine/turn/match/active_cells.h"
#include "engine/turn/match/held_match.h"
#include "engine/turn/match/idle_board.h"
#include "engine/turn/match/kept_runs.h"
#include "engine/turn/match/match_chain.h"
#include "engine/turn/match/match_info_def.h"
#include "engine/turn/match/opening_colours.h"
#include "engine/turn/match/splash_records.h"
#include "engine/turn/match/swap_cells.h"

namespace MatchThree {

class BlockBase;
class ItemBase;
class MatchDataPool;
struct ColourDraw;
class MatchItem;
class Pieces;
struct MsgStrikeLuanchRocketShell;
struct MsgStrikeMatchMagicBox;

class MatchControl : public BaseControl {
public:
    // Kinds of special and how many of each.
    using EffectCounts = std::vector<std::pair<PiecesEffectType, int>>;

    // The end-of-level sequence runs: every special that turns up fires by itself.
    bool IntoFinalMatching = false;
    // Chains resolved so far in this turn, cascades included.
    int MatchBonus = 0;
    // Seconds before the next queued special may fire.
    float AutoMatchTimeGap = 0.0f;

    // The frame: match_control.cpp.

    explicit MatchControl(MatchDataPool& pool);

    void initData() override;
    void update(float dTime) override;
    bool handleComplete() override;
    // Runs the strikes that magic boxes and rocket shells announce.
    void receiveMsg(MsgDispatchType msgType, const MsgBase& msgData) override;
    MsgTypes hears() const override { return {Msg_MagicBoxStrikeMatch, Msg_RocketShellLuanch}; }

    FishControl& getFishControl() { return fishControl; }
    void increaseDelayMatch(std::unique_ptr<MatchEffectDelay> record);  // effects/timed_effects.cpp
    // The cell is hit in the next frame.
    void increaseWaitMatchPos(CoordinateInt pos) { _waitMatchPosList.push_back(pos); }
    // Hands over a swap that fires specials by itself; it fires in the next frame.
    void increaseEffectSwapWaitMatch(MatchSwap swap);
    // Marks a piece that the player has just moved: a new special prefers its cell.
    void setPiecesCombieFirst(Pieces* pieces);
    bool isPiecesCouldDoubleClickMatch(const Pieces* pieces) const;
    bool tryClickEffectPiecesMatch(Pieces* pieces);

    // Specials that fire by themselves: match_control_auto.cpp.

    // False when the piece has been queued before.
    bool piecesIntoAutoMatch(Pieces* pieces);
    // Finds the idle specials of the board, for startMatchCouldAutoMatchPieces to queue.
    void checkCouldAutoMatchPiecesIntoWait();
    bool startMatchCouldAutoMatchPieces(bool resetDelayTime);
    // How many of them were found and not yet queued.
    int specialsFoundToFire() const { return static_cast<int>(couldIntoAutoMatchList.size()); }
    // A won level has specials to fire or moves to turn into specials.
    bool checkNeedIntoShowTime();
    // Spends one remaining move on a new special. Null when no piece could take it.
    Pieces* clearingOneTimesStep();

    // The end of a turn: match_control_turn.cpp.

    void prepareIntoNextTurn();
    // True when any chameleon piece changed.
    bool picesChameleon();

    // Finding chains: match_control_detect.cpp.

    bool piecesCouldMatchByNormal(const Pieces* pieces, bool ignoreMove) const;
    std::vector<MatchChain> detectHorizontalMatches() const;
    std::vector<MatchChain> detectVerticalMatches() const;
    std::vector<MatchChain> detectSquareMatches() const;
    bool isExistCouldMatchs() const;  // match_control_held.cpp
    // Merges B into A when they share a piece; B loses the shared pieces.
    static bool combineChain(MatchChain& chainA, MatchChain& chainB);
    static bool checkSamePiecesWithChain(const MatchChain& chainA, const MatchChain& chainB);
    // The chains that may resolve now, top row first.
    std::vector<MatchChain> checkEnableMatchChain() const;
    // Empty for a tap, and for pieces that have left the board.
    std::vector<MatchChain> getMatchChainOfSwap(const MatchSwap& swap);

    // Filling the board: match_control_fill.cpp.

    // Throws BoardError when the level allows no opening board.
    void initPieces();
    // Both return the pieces that became specials.
    std::vector<Pieces*> randomAddPiecesEffect(EffectCounts& addEffectList,
                                               std::span<const CoordinateInt> disableRandomEffectPiecesList);
    std::vector<Pieces*> fixedPosAddPiecesEffect(EffectCounts addEffectList,
                                                 std::span<const CoordinateInt> fixedPosList);
    // Lists the pieces that took part. After a failure the board is as it was.
    bool shuffle(std::vector<Pieces*>& partakeShuffleList);

    // Possible moves: match_control_moves.cpp.

    // A line of three runs through the cell. Squares do not count.
    bool hasChainAtColumnRow(int column, int row) const;
    // The cell is that corner of a square of one colour.
    bool hasSquareAtColumnRow(int column, int row, SquareCornerTypeEnum type) const;
    bool isCouldIntoChain(int column, int row, PiecesType piecesType) const;
    void detectPossibleSwaps();
    // The next search reads every cell again, as after a change to the whole board.
    void forgetSwapCells() { swapCells_.forget(); }
    bool isExistCouldSwaps() const { return !possibleSwaps.empty(); }
    // The moves of the last search. The swap tips reorder them.
    std::vector<MatchSwap>& getAllSwapEnableData() { return possibleSwaps; }
    // Chosen by an unseeded generator, so it does not replay.
    std::optional<MatchSwap> randomSwapOnce() const;
    std::optional<MatchSwap> randomSwapOnceAI() const;
    std::optional<MatchSwap> fixedMatchSwap(int columnA, int rowA, int columnB, int rowB) const;

    // Hits: match_control_hits.cpp. A hit that is refused does nothing.

    // Hits the piece, or the item that covers it. Returns the item that was hit, if any.
    ItemBase* tryMakePiecesMatch(Pieces* pieces, const MatchInfoDef& matchInfo);
    void piecesIntoMatchStart(Pieces* pieces, const MatchInfoDef& matchInfo);
    void itemIntoMatchStart(ItemBase* item, const MatchInfoDef& matchInfo);
    // One hit of an effect on the uppermost thing in a cell, which it returns. A line's hit may pick up or lose jam.
    BlockBase* fixedPosHappenEffectMatch(MatchInfoDef& matchInfo, int column, int row, bool ignoreDrop);
    bool isPiecesCouldAimedByColorEffect(const Pieces* pieces) const;

    // Jam: match_control_jam.cpp.

    void tryCreateJamAtColumnRow(int column, int row, bool checkCondition);
    void tryCreateJamWithPos(std::span<const CoordinateInt> checkPosList);

    // The colour bomb: effects/color_effects.cpp.

    // The commonest colour that no other colour bomb is clearing, or none.
    PiecesType getColorAimPiecesType(bool excludeMission, bool onlyBaseColorType) const;

    // Boosters: effects/booster_effects.cpp. One that is used goes off in the next frame.

    bool checkHammerEnableAtColumnRow(int column, int row) const;
    bool checkCrossMatchEnableAtColumnRow(int column, int row) const {
        return checkHammerEnableAtColumnRow(column, row);
    }
    bool checkBombPropEnableAtColumnRow(int column, int row) const { return checkHammerEnableAtColumnRow(column, row); }
    void useHammerMatchAtColumnRow(int column, int row) { hammerMatchPos.emplace(column, row); }
    void useCrossMatchAtColumnRow(int column, int row) { crossMatchPos.emplace(column, row); }
    void useBombPropAtColumnRow(int column, int row) { bombPropMatchPos.emplace(column, row); }
    // Returns the cells it chose.
    const std::vector<CoordinateInt>& useRandomMatchProp();

private:
    // match_control.cpp
    void updateElementMatchState(float dTime);
    void updatePiecesMatchState(Pieces& pieces, float dTime);
    static void updateItemMatchState(MatchItem& matchItem, ItemBase& item, float dTime);
    void updatePiecesCombineState(float dTime);
    void resetCombieFirst();
    void handleMatchAtWaitMatchPos();
    void handleEffectPiecesMatchRecord();
    bool isOnBoard(const Pieces* pieces) const { return pieces && level.piecesAt(pieces->cell()) == pieces; }
    bool hasNothingQueued() const;
    bool isBoardStill();

    // match_control_auto.cpp
    bool couldIntoAutoMatch(CoordinateInt cell) const;
    std::vector<Pieces*> couldIntoAutoMatchNow() const;
    void updateWaitMatchPieces(float dTime);
    bool countDownAutoMatchGap(float dTime);

    // match_control_turn.cpp
    void piecesChameleonType_1(Pieces& chameleon);
    void piecesChameleonType_2(Pieces& chameleon);

    // match_control_detect.cpp
    bool isMatchableColor(const Pieces* pieces, PiecesType color, bool ignoreMove) const;
    int countRunFrom(CoordinateInt cell, CoordinateInt direction, PiecesType color, bool ignoreMove) const;
    int runStartingAt(CoordinateInt cell, CoordinateInt step, bool ignoreMove) const;
    bool isSquareStartingAt(CoordinateInt cell, bool ignoreMove) const;
    // What checkEnableMatchChain and holdsMatch answer, by a fresh find over the whole zone.
    std::vector<MatchChain> findEnabledChains() const;
    bool zoneHoldsRunOrSquare(bool ignoreMove) const;
    // What the merging makes of the runs and squares of a find, given in its order.
    std::vector<MatchChain> enabledAmong(std::vector<MatchChain> horizontal, std::vector<MatchChain> vertical,
                                         std::vector<MatchChain> squares) const;
    // The runs, or the squares, that start in the zone's line from `first`; the copy holds the colours as they are.
    void listRunsOfLine(const ZoneCopy& copy, CoordinateInt first, CoordinateInt step, KeptRuns::Runs& runs) const;
    void listSquaresOfRow(const ZoneCopy& copy, CoordinateInt first, KeptRuns::Runs& squares) const;
    std::vector<MatchChain> detectRuns(ChainType shape) const;

    // match_control_held.cpp
    // Keeps its answer while the board does not change.
    bool holdsMatch(bool ignoreMove) const;
    bool keptCopyIsFresh(const HeldMatch& kept, bool ignoreMove) const;
    void copyZone(HeldMatch& kept) const;
    bool scanCopy(const ZoneCopy& copy, HeldAnswer& answer, bool ignoreMove, int from = 0) const;
    bool matchStartsAt(const ZoneCopy& copy, HeldAnswer& answer, int cell, bool ignoreMove) const;
    // Brings the copy up to date where the board changed since, if it noted where.
    bool readNotedCells(HeldMatch& kept) const;
    // Looks again only at the cells that changed since the answer was last brought up to date.
    void rescanChanges(const ZoneCopy& copy, HeldAnswer& answer, bool ignoreMove) const;

    // match_control_kept_runs.cpp
    std::vector<MatchChain> keptEnabledChains() const;
    // Brings the kept runs up to date. False when the last finding's answer stands.
    bool updateKeptRuns() const;
    bool gatherChangedCells(uint64_t since, int columns, int rows) const;
    bool relistLines(KeptRuns::Runs& runs, ChainType shape, const std::vector<uint8_t>& changedLines) const;
    bool keptRunCellChanged() const;
    std::vector<MatchChain> chainsOf(const KeptRuns::Runs& runs, ChainType shape) const;
    bool keptRunsAreFresh() const;

    // match_control_chains.cpp
    void handleNormalMatches();
    void processMatchChains(std::vector<MatchChain>& chains);
    void processMatchChain(MatchChain& chain);
    void processBalloonBombInMatchChains(const std::vector<MatchChain>& chains);
    void increaseCombineStatistic(PiecesEffectType effectType, int number);

    // match_control_fill.cpp
    FillPlan planFill() const;
    std::vector<PiecesType> drawFillColours(const FillPlan& plan, OpeningColours& colours) const;
    PiecesType drawInitialColor(const ColourDraw& draw, const FillPlan::Cell& cell,
                                const OpeningColours& colours) const;
    // The pieces of the fill, made in the colours drawn for it.
    std::vector<Pieces*> randomInitialChessBoard(const FillPlan& plan, std::span<const PiecesType> colours);
    // True when it placed any.
    bool spawnInitialCollectables();
    void placeInitialSpecials();
    static bool isTreatPiecesNoneWithMatch(const Pieces& pieces);

    // match_control_moves.cpp
    void listSwapsByTrials();
    void trySwap(CoordinateInt cell, ptrdiff_t index, CoordinateInt direction, ptrdiff_t step);
    void listSwapsFromBits();
    void listSwap(CoordinateInt cell, CoordinateInt direction, bool matches);
    bool wouldExchangeMatch(ptrdiff_t indexA, ptrdiff_t indexB);
    bool matchesAt(ptrdiff_t index, ptrdiff_t away) const;
    bool swapCellsAreFresh() const;

    // match_control_hits.cpp
    ItemBase* hitPiecesAndBottom(Pieces& pieces, const MatchInfoDef& matchInfo);
    void countCollectedPieces(Pieces& pieces, MatchWayEnum matchWay);
    void reportItemHit(ItemBase& item, const MatchInfoDef& matchInfo, int levelsLost);
    void piecesIntoMatchOfSwapEffect(Pieces* pieces, MatchTypeEnum matchType, EffectSwapEnum effectSwapType);
    ItemBase* tryMatchFlyAtColumnRow(int column, int row, const MatchInfoDef& matchInfo);
    static void hitFences(const MatchInfoDef& matchInfo, CoordinateInt cell);
    void hitCellAndFences(MatchInfoDef& matchInfo, CoordinateInt cell);

    // match_control_splash.cpp
    void handleEffectRoundMatch();
    void fixedPosHappenEffectRoundMatch(int column, int row);
    void handlePiecesRoundMatch(std::span<const CreateRoundMatch> createRoundMatchList);
    void getHandleRoundMatchWithCreate(std::span<const CreateRoundMatch> createRoundMatchList,
                                       std::vector<HandleRoundMatch>& handleRoundMatchList) const;
    void fixedPosHappenPiecesRoundMatch(const HandleRoundMatch& entry);

    // match_control_jam.cpp
    ItemBase* createJam(CoordinateInt cell);
    bool hasJam(CoordinateInt cell) const;
    bool couldTakeJam(CoordinateInt cell) const;
    bool handleNormalMatchCreateJam(std::span<const CoordinateInt> checkPosList);
    bool shareJam(const Pieces& piecesA, const Pieces& piecesB);
    void handleEffectMatchCreateJam(int column, int row, MatchInfoDef& matchInfo, bool ignoreObstaclePieces);

    // effects/timed_effects.cpp
    template <class Record, class... Args>
    Record& startEffect(Args&&... args) {
        auto record = std::make_unique<Record>(std::forward<Args>(args)...);
        Record& started = *record;
        increaseDelayMatch(std::move(record));
        return started;
    }
    void updateEffectDelayMatch(float dTime);
    void stepEffect(MatchEffectDelay& record, float dTime);
    void forbidFill(CoordinateInt cell);
    void allowFill(CoordinateInt cell);
    void reserveTarget(CoordinateInt cell);
    void releaseTarget(CoordinateInt cell);
    static void highlight(CoordinateInt cell, MatchTypeEnum matchType);
    std::vector<CoordinateInt> tilesAround(CoordinateInt center, std::span<const CoordinateInt> offsets) const;

    // effects/line_effects.cpp
    VerticalMatchDelay& effectVerticalPiecesMatch(int beginColumn, int beginRow, EffectSwapEnum effectSwapType,
                                                  MatchWayEnum matchWay);
    HorizontalMatchDelay& effectHorizontalPiecesMatch(int beginColumn, int beginRow, EffectSwapEnum effectSwapType,
                                                      MatchWayEnum matchWay);
    void handleHorVerMatchStart(LineMatchDelay& line, EffectSwapEnum effectSwapType, MatchWayEnum matchWay);
    void handleVerticalDelayMatch(VerticalMatchDelay& line, float dTime);
    void handleHorizontalDelayMatch(HorizontalMatchDelay& line, float dTime);
    void stepLine(LineMatchDelay& line, float releaseWait, bool releaseAtOnce);
    void sweepHalfLine(LineMatchDelay& line, HalfLine& half);
    void releaseNextLineCells(LineMatchDelay& line);

    // effects/bomb_effects.cpp
    BombMatchDelay& effectBombPiecesMatch(int beginColumn, int beginRow);
    std::vector<CoordinateInt> blastCells(CoordinateInt center, std::span<const int> range) const;
    void handleBombDelayMatch(BombMatchDelay& bomb, float dTime);
    void stepBlast(BlastMatchDelay& blast, float releaseWait);
    void releaseBlast(BlastMatchDelay& blast);
    void hitBlastCells(MatchInfoDef& matchInfo, std::span<const CoordinateInt> cells, bool highlighted);

    // effects/color_effects.cpp
    ColorMatchDelay& effectColorPiecesMatch(Pieces* colorPieces, PiecesType piecesType);
    void handleColorDelayMatch(ColorMatchDelay& record, float dTime);
    void markColorTargets(ColorMatchDelay& record);
    void markColorTarget(ColorMatchDelay& record, Pieces& target);
    void hitColorTargets(ColorMatchDelay& record);
    void setColorAimed(PiecesType color, bool aimed);
    void swap_effectColorWithNormalMatch(Pieces* colorPieces, Pieces* normalPieces, PiecesType aimPiecesType);
    void swap_effectColorWithEffectMatch(Pieces* colorPieces, Pieces* otherPieces, PiecesType aimPiecesType);
    void handleColorWithNormalEffectDelayMatch(ColorWithNormalEffectDelay& record, float dTime);
    void convertColorTarget(const ColorWithNormalEffectDelay& record, Pieces& target);

    // effects/combination_effects.cpp
    void handleEffectSwapMatches();
    void fireSpecialSwappedWithPlain(const MatchSwap& swap);
    void effectPiecesSwapToMatch(const MatchSwap& swap);
    void combineWithColorBomb(const MatchSwap& swap);
    bool startCombination(Pieces* piecesA, Pieces* piecesB, EffectSwapEnum combination, MissionTypeEnum mission);
    bool creditCombination(Pieces* piecesA, Pieces* piecesB, EffectSwapEnum combination, MissionTypeEnum mission);
    void swap_effectHorWithVerMatch(Pieces* piecesA, Pieces* piecesB, Pieces* centerPieces);
    void swap_effectBombWithHorVerMatch(Pieces* bombPieces, Pieces* linePieces, Pieces* centerPieces);
    void swap_effectBombWithBombMatch(Pieces* piecesA, Pieces* piecesB);
    void swap_effectColorWithEffectColorMatch(Pieces* piecesA, Pieces* piecesB);
    void handleLineWithLineDelayMatch(LineWithLineMatchDelay& record, float dTime);
    void handleBombWithLineDelayMatch(BombWithLineMatchDelay& record, float dTime);
    void startBombWithLineRows(const BombWithLineMatchDelay& record);
    void startBombWithLineColumns(const BombWithLineMatchDelay& record);
    void handleBombWithBombDelayMatch(BombWithBombMatchDelay& record, float dTime);
    void handleColorWithColorDelayMatch(ColorWithColorMatchDelay& record, float dTime);
    bool hitHalfRing(ColorWithColorMatchDelay& record, CoordinateInt bomb, CoordinateInt outwards);

    // effects/booster_effects.cpp. Each of the first four answers whether its booster went off.
    bool handleHammerMatch();
    bool handleCrossMatch();
    bool handleBombPropMatch();
    bool handleRandomPropMatch();
    BombPropMatchDelay& effectBombPropMatch(int beginColumn, int beginRow);
    void handleBombPropDelayMatch(BombPropMatchDelay& bomb, float dTime);
    void handleRandomMatchPropDelayMatch(RandomPropMatchDelay& record, float dTime);

    // effects/obstacle_effects.cpp
    void eleStrikeMatch_MagicBox(const MsgStrikeMatchMagicBox& strike);
    void eleStrikeMatch_RocketShell(const MsgStrikeLuanchRocketShell& strike);
    void handleSingleDelayMatch(SingleMatchDelay& record, float dTime);
    BalloonMatchDelay& createBalloonBombMatch(Pieces* balloonPieces, float delayTime);
    void handleBalloonMatchDelayMatch(BalloonMatchDelay& record, float dTime);
    void checkMagicStoneShowMagic(ItemMagicStone* stone);
    void handleMagicStoneBombDelayMatch(MagicStoneMatchDelay& record, float dTime);
    void fireMagicStone(MagicStoneMatchDelay& record);
    void handleJellyCakeBombDelayMatch(JellyCakeBombMatchDelay& record, float dTime);
    void handleJellyBombBombDelayMatch(JellyBombBombMatchDelay& record, float dTime);
    void hitJellyRings(JellyMatchDelay& record, MyElement ownKind);

    // fish/fish_effects.cpp
    void effectFishPiecesMatch(PiecesType piecesType, int beginColumn, int beginRow);
    void launchFish(PiecesType color, CoordinateInt start, FishMixType mix);
    FishRoundMatchDelay& fishRoundMatch(int startColumn, int startRow, FishMixType fishMixType);
    FishMatchDelay& strikeFishFly(std::vector<FishFlyInfo> fishFlyList, const FishRoundMatchDelay& splash);
    void handleFishRoundDelayMatch(FishRoundMatchDelay& splash, float dTime);
    void handleFishDelayMatch(FishMatchDelay& flight, float dTime);
    void swap_effectFishWithHorVerMatch(Pieces* fish, Pieces* line, Pieces* center);
    void swap_effectFishWithFishMatch(Pieces* fishA, Pieces* fishB, Pieces* center);
    void swap_effectFishWithBombMatch(Pieces* fish, Pieces* bomb, Pieces* center);
    void consumeFishPair(Pieces* fish, Pieces* other, EffectSwapEnum combination);
    void handleFishWithLineDelayMatch(FishWithLineMatchDelay& record, float dTime);
    void handleFishWithFishDelayMatch(FishWithFishMatchDelay& record, float dTime);
    void handleFishWithBombDelayMatch(FishWithBombMatchDelay& record, float dTime);

    MatchDataPool& level;
    FishControl fishControl;
    std::vector<MatchSwap> possibleSwaps;
    std::vector<MatchSwap> effectSwapWaitMatchList;
    // Boosters that have been used and have not gone off yet.
    std::optional<CoordinateInt> hammerMatchPos;
    std::optional<CoordinateInt> crossMatchPos;
    std::optional<CoordinateInt> bombPropMatchPos;
    std::vector<CoordinateInt> randomMatchPosList;
    // No cascade or booster has followed the turn's first chains yet.
    bool isFirstNormalMatch = true;
    // This frame's effect hits, which splash their neighbours.
    std::vector<EffectRoundRecord> effectRoundRecordList;
    // Cells whose item was hit directly, and so is spared the next splash.
    std::vector<CoordinateInt> needEffectRoundWithHadMatchList;
    std::vector<std::unique_ptr<MatchEffectDelay>> _effectMatchDelayList;
    // Specials waiting to fire by themselves, and those found but not yet queued.
    std::vector<Pieces*> _autoMatchList;
    std::vector<Pieces*> couldIntoAutoMatchList;
    // Specials hit in this frame, whose own effect is still to start.
    std::vector<Pieces*> effectPiecesMatchRecordList;
    std::vector<Pieces*> combieFirstPiecesRecord;
    std::vector<CoordinateInt> _waitMatchPosList;

    // What the chain finding read when the last frame ended with nothing to do.
    IdleBoard idleBoard_;
    // The board's part of the last answer of handleComplete.
    StillBoard stillBoard_;
    // The board when checkCouldAutoMatchPiecesIntoWait last looked, and when all that it found was queued.
    BoardStamp autoMatchFound_;
    BoardStamp autoMatchTaken_;
    std::vector<CoordinateInt> autoMatchCells_;
    ActiveCells activeCells_;
    // The copy of the zone behind holdsMatch, and its answers for each value of ignoreMove.
    mutable HeldMatch heldMatch_;
    // The runs and squares that the last chain finding saw.
    mutable KeptRuns keptRuns_;
    // What the search for possible moves read of each cell, kept from one search to the next.
    SwapCells swapCells_;
    // The room of the lists that a frame's chains, splashes, fish and bonus steps fill.
    mutable SpareVector<CoordinateInt> spareNeighbours_;
    SpareVector<CoordinateInt> spareCells_;
    SpareVector<CreateRoundMatch> spareMatched_;
    SpareVector<HandleRoundMatch> spareSplashes_;
    SpareVector<ItemBase*> spareItems_;
    SpareVector<Pieces*> spareCandidates_;
};

}  // namespace MatchThree
