// What the presentation and the scripts may ask about a level and its board.
#include "engine/board/level/level_data_loader.h"
#include "engine/board/match_data_pool.h"
#include "engine/elements/blockers/black_candy_control.h"
#include "engine/turn/game_director.h"
#include "engine/turn/input/pieces_operate_control.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

// The loader's static function works on the given text alone, so this needs no loaded level and
// leaves the current one unchanged.
void GameDirector::loadElementTypeWithData(std::string_view dataString,
                                           OrderedMap<MyElement, int>& elementTypeList) const {
    LevelDataLoader::loadElementTypeWithData(dataString, elementTypeList);
}

// The missions are read from the text and returned as a new map, apart from those of the level in
// play.
OrderedMap<MissionTypeEnum, int> GameDirector::loadMissionWithData(std::string_view dataString) const {
    OrderedMap<MissionTypeEnum, int> missions;
    LevelDataLoader::loadMissionWithData(dataString, missions);
    return missions;
}

bool GameDirector::isCurrrentSwapPiecesEnable() const {
    return isLoaded() && _piecesOperateControl->isCurrrentSwapPiecesEnable();
}

bool GameDirector::isExistSwapEnablePieces(int column, int row) {
    return checkPiecesCouldSwap(piecesAtColumnRow(column, row));
}

// Four conditions must hold together: a loaded level, no global swap lock, missions still open,
// and a piece that can itself be swapped. The current state of the game is not asked about.
bool GameDirector::checkPiecesCouldSwap(Pieces* pieces) {
    return isLoaded() && !_level->isGlobalSwapLocked() && !checkAllMissionComplete() &&
           _level->isPiecesCouldSwap(pieces);
}

bool GameDirector::isPiecesCouldDoubleClickMatch(int column, int row) const {
    return _matchControler->isPiecesCouldDoubleClickMatch(piecesAtColumnRow(column, row));
}

// This and the two checks below judge the cell, not the moment. The booster commands also ask
// acceptsBooster, so true here does not promise that a booster can start now.
bool GameDirector::checkUseHammerEnable(int column, int row) const {
    return isLoaded() && _matchControler->checkHammerEnableAtColumnRow(column, row);
}

bool GameDirector::checkUseCrossMatchEnable(int column, int row) const {
    return isLoaded() && _matchControler->checkCrossMatchEnableAtColumnRow(column, row);
}

bool GameDirector::checkBombPropEnableAtColumnRow(int column, int row) const {
    return isLoaded() && _matchControler->checkBombPropEnableAtColumnRow(column, row);
}

// Null has more than one cause: the hammer may not be used on the cell, or the cell holds an item
// for which isHaveNeedEffectMatchItem is true. Otherwise the result is whatever piecesAtColumnRow
// finds there.
Pieces* GameDirector::checkHammerItemMatchPieces(int column, int row) const {
    if (!checkUseHammerEnable(column, row) || itemsAtColumnRow(column, row)->isHaveNeedEffectMatchItem())
        return nullptr;
    return piecesAtColumnRow(column, row);
}

// A level with an empty progress list gives false, whatever its score. The comparison is strict:
// with one star at 1000, a score of 999 gives true and 1000 gives false.
bool GameDirector::checkCompleteButOneStarScore() const {
    return !_level->missionProgressList.empty() && _level->checkMissionComplete() &&
           _level->CurrentScore < _level->OneStarScore;
}

std::optional<MatchSwap> GameDirector::randomSwapOnce() {
    return _matchControler->randomSwapOnce();
}

std::optional<MatchSwap> GameDirector::randomSwapOnceAI() {
    return _matchControler->randomSwapOnceAI();
}

// The list is returned by reference, so the caller must not use it after the match control is
// gone. Copy it to keep it longer.
const std::vector<MatchSwap>& GameDirector::getAllSwapEnableData() const {
    return _matchControler->getAllSwapEnableData();
}

std::optional<MatchSwap> GameDirector::fixedMatchSwap(int columnA, int rowA, int columnB, int rowB) const {
    return _matchControler->fixedMatchSwap(columnA, rowA, columnB, rowB);
}

std::vector<MatchChain> GameDirector::getMatchChainOfSwap(const MatchSwap& swap) {
    // A director without a level answers with an empty list and does not reach the match control.
    if (!isLoaded()) return {};
    return _matchControler->getMatchChainOfSwap(swap);
}

// Asks this director's own grids: the pool's class-level bounds hold before any grid is built, and after the battle.
bool GameDirector::isValidColumnRow(int column, int row) const {
    return _level->_items.contains(column, row);
}

bool GameDirector::isMatchZoneColumnRow(int column, int row) const {
    // The grid test comes first, so the pool is asked only about cells that this director really
    // has.
    return isValidColumnRow(column, row) && _level->isMatchZoneColumnRow(column, row, true);
}

bool GameDirector::tilesExistAtColumnRow(int column, int row) const {
    return _level->tileAt(column, row) != nullptr;
}

Pieces* GameDirector::piecesAtColumnRow(int column, int row) const {
    return _level->piecesAt(column, row);
}

// The grid is indexed directly here, so the range test has to come first. A cell outside gives
// null; a cell inside gives the address of the entry in the level's own grid, and changes made
// through it change the board.
MatchItem* GameDirector::itemsAtColumnRow(int column, int row) const {
    return isValidColumnRow(column, row) ? &_level->_items(column, row) : nullptr;
}

CoordinateInt GameDirector::getMoveDiretionAtTile(int column, int row) const {
    return _level->getMoveDirection(column, row);
}

// Null means that the cell has no such element, a case that isExistFixedElement below depends on.
BlockBase* GameDirector::getFixedElement(MyElement eleType, int column, int row) const {
    return _level->itemsAt(column, row).getFixedTypeItem(eleType);
}

bool GameDirector::isExistFixedElement(MyElement eleType, int column, int row, int minLevel) const {
    const BlockBase* element = getFixedElement(eleType, column, row);
    // The level bound is inclusive: with minLevel 2, an element of level 2 counts and one of level
    // 1 does not. A missing element gives false whatever the bound.
    return element && element->ItemLevel() >= minLevel;
}

// The answer comes from the level's record of elements, without a walk over the cells here.
bool GameDirector::isExistFixedElementWholeChessboard(MyElement eleType) const {
    return _level->checkElementExistInRecord(eleType);
}

MyElement GameDirector::getTopOrderElementTypeAtColumnRow(int column, int row) const {
    const ItemBase* top = _level->itemsAt(column, row).getTopOrderItem();
    // A cell without a top item gives Ele_None, so the caller has no null to handle.
    return top ? top->ElementType() : Ele_None;
}

ItemBase* GameDirector::getClickRespondItemAtColumnRow(int column, int row) const {
    return _level->itemsAt(column, row).getClickRespondItemAtColumnRow(column, row);
}

void GameDirector::getTransBoardList(std::vector<ItemTransBoard*>& transBoardList) const {
    // Clearing first lets a caller reuse one vector, but anything it held before is lost.
    transBoardList.clear();
    for (ItemTransBoard* board : _level->elements<ItemTransBoard>(Ele_TransBoard)) transBoardList.push_back(board);
}

std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>> GameDirector::getTwinBlackCandyList() const {
    // The black candy control is created during loading, so before that there is no control to
    // ask.
    if (!isLoaded()) return {};
    return _blackCandyControler->getTwinBlackCandyList();
}

// The size is inferred from the focus points: one entry is enough to make the board oversize.
// Loading uses the same test to decide whether to create the oversize control.
bool GameDirector::isOverSizeChessboard() const {
    return !_level->focusPointWithOverSizeChessboard.empty();
}

const std::vector<CoordinateInt>& GameDirector::getOverSizeChessboardFocusData() const {
    return _level->focusPointWithOverSizeChessboard;
}

MatchVec2 GameDirector::pointForColumnRow(int column, int row) const {
    return _level->pointForColumnRow(column, row);
}

MatchVec2 GameDirector::getCenterPos() const {
    return _level->CenterPos;
}

MissionLimitTypeEnum GameDirector::getMissionLimitType() const {
    return _level->MissionLimitType;
}

// This can be higher than getStepLimit, because increaseStep raises the remaining moves and not
// the limit.
int GameDirector::getRemainStep() const {
    return _level->RemainStep;
}

int GameDirector::getMoveStep() const {
    return _level->MoveStep;
}

int GameDirector::getStepLimit() const {
    return _level->StepLimit;
}

int GameDirector::getTimeLimit() const {
    return _level->TimeLimit;
}

// The remaining time is a float that falls by a fraction each frame, while the limit above is a
// whole number.
float GameDirector::getRemainTime() const {
    return _level->RemainTime;
}

int GameDirector::getCurrentScore() const {
    return _level->CurrentScore;
}

int GameDirector::getOneStarScore() const {
    return _level->OneStarScore;
}

int GameDirector::getTwoStarScore() const {
    return _level->TwoStarScore;
}

int GameDirector::getThreeStarScore() const {
    return _level->ThreeStarScore;
}

// This is the live map, not a snapshot: addMissionTargetNum raises the targets during play, and a
// held reference shows the new numbers.
const OrderedMap<MissionTypeEnum, int>& GameDirector::getMissionTarget() const {
    return _level->missionTargetList;
}

const OrderedMap<MissionTypeEnum, int>& GameDirector::getMissionProgress() const {
    return _level->missionProgressList;
}

}  // namespace MatchThree
