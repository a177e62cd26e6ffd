/*
 * Lets scripts start, steer and question a battle through the one GameDirector. A script takes the
 * director from getInstance, loads a level, and then calls the commands, tips and queries on it.
 * Most methods are bound straight to the director through Checked, which is told what state the
 * engine must be in, such as Level, Idle or IdleLevel. Where the Lua form differs from the C++
 * one, a free function stands between them: it fills in omitted arguments, turns output parameters
 * into results, or picks an overload, and calls Require itself where a state is needed.
 */
#include "client/battle/lua/engine_marshal.h"
#include "client/battle/lua/lua_engine.h"
#include "engine/board/messages/msg_dispatch.h"
#include "platform/script/binder.h"

namespace {

using namespace MatchThree;
using namespace engine_access;
using Director = tf::LuaClass<GameDirector>;

// An existing director is handed out at any time, even to a message receiver, because the test of
// current() comes first. Only when there is none does it matter whether a message is being
// delivered, since getInstance would then begin a battle.
const GameDirector& Instance() {
    if (!GameDirector::current() && MsgDispatch::getInstance().isDelivering()) {
        throw tf::ScriptError("a battle cannot begin inside a message");
    }
    return GameDirector::getInstance();
}

// The state and both coordinates are checked before the director is touched, so a refused call
// leaves the present level as it was.
void LoadLevel(GameDirector& director, std::string_view text, MatchVec2 center) {
    Require(Needs::Idle);
    RequireModest(center.x);
    RequireModest(center.y);
    director.loadLevelData(text, center);
}

// Scripts may call the commands from a message receiver, inside the engine's frame. Refused there: ending the battle
// or loading a level, since the frame goes on with the level; the frame itself, and the hooks that run the obstacle
// controls and the collection of pieces, which the frame may be in the middle of; a tap, whose hit would join the
// match resolution that the frame may be walking; a new skill, since the skills may be reporting; and the tips, which
// search the board again while the frame may be using the moves it found.
void BindLife(Director& type) {
    // Reading MatchState asks for nothing, but setting it needs a level. matchGameLoop and
    // exitGame ask for Idle alone, so a missing level is no reason to refuse them;
    // triggerAfterHandleComplete and the two hooks after it ask for both, as they work on the
    // level's contents. A method added here needs Idle if it must not run in the middle of a
    // frame.
    type.Static("getInstance", &Instance)
        .Property("_level", &GameDirector::level)
        .Property("MatchState", &GameDirector::MatchState, Checked(&GameDirector::SetMatchState, Needs::Level))
        .Method("loadLevelData", &LoadLevel)
        .Method("gameStart", Checked(&GameDirector::gameStart, Needs::Level))
        .Method("intoDelayToNextState", Checked(&GameDirector::intoDelayToNextState, Needs::Level))
        .Method("operatePiecesStrikeMatch", Checked(&GameDirector::operatePiecesStrikeMatch, Needs::Level))
        .Method("createControlWithExistedElement",
                Checked(&GameDirector::createControlWithExistedElement, Needs::Level))
        .Method("createControlWithElement", Checked(&GameDirector::createControlWithElement, Needs::Level))
        .Method("triggerAfterHandleComplete", Checked(&GameDirector::triggerAfterHandleComplete, Needs::IdleLevel))
        .Method("checkHandleElementWhenCompleteMissionOrBeforeChangeFocus",
                Checked(&GameDirector::checkHandleElementWhenCompleteMissionOrBeforeChangeFocus, Needs::IdleLevel))
        .Method("updatePiecesMoveComplete", Checked(&GameDirector::updatePiecesMoveComplete, Needs::IdleLevel))
        .Method("matchGameLoop", Checked(&GameDirector::matchGameLoop, Needs::Idle))
        .Method("exitGame", Checked(&GameDirector::exitGame, Needs::Idle))
        .Method("checkAllMissionComplete", Checked(&GameDirector::checkAllMissionComplete, Needs::Level))
        .Method("addMissionTargetNum", Checked(&GameDirector::addMissionTargetNum, Needs::Level))
        .Method("completeSkillCollectPieces", Checked(&GameDirector::completeSkillCollectPieces, Needs::Level));
}

// The counts are added to those of `counts`, which may be left out.
OrderedMap<MyElement, int> CountElements(const GameDirector& director, std::string_view text,
                                         const std::optional<OrderedMap<MyElement, int>>& counts) {
    // value_or makes a copy, so the script's own table stays unchanged and the totals are in the
    // result. With 2 already counted for an element and 3 more in the text, the result holds 5 for
    // it.
    auto sum = counts.value_or(OrderedMap<MyElement, int>());
    director.loadElementTypeWithData(text, sum);
    return sum;
}

// The two forms take the same Lua values, so the skill tells them apart.
void IncreaseSkill(GameDirector& director, SkillTypeEnum skill, int roundStepOrColour, int count,
                   const std::optional<std::vector<std::string>>& paramList) {
    Require(Needs::IdleLevel);
    RequireModest(roundStepOrColour);
    RequireModest(count);
    const auto parameters = paramList.value_or(std::vector<std::string>());
    // The order of the enumerators decides the overload. From SkillType_Create_HorVerEffect
    // onwards the number is a colour and is cast to PiecesType; before it, the same number is a
    // round step. A 3 can therefore mean piece type 3 or round step 3, and an enumerator moved
    // across this boundary changes how scripts' calls are read.
    if (skill >= SkillType_Create_HorVerEffect) {
        director.increaseSkill(skill, static_cast<PiecesType>(roundStepOrColour), count, parameters);
    } else {
        director.increaseSkill(skill, roundStepOrColour, count, parameters);
    }
}

// A script's table becomes the bus's list at the call; to change the list, the script calls again.
void LimitMessages(GameDirector& director, const std::vector<MsgDispatchType>& allowed) {
    // The new list has its own storage, shared with the director by pointer, so it can outlive the
    // call and the script's table. An empty table gives an empty list, not a null pointer.
    director.setMsgDispatchLimit(std::make_shared<MsgDispatch::TypeList>(allowed));
}

// Three entries use the functions above in place of the director's own, because a script omits
// arguments, cannot choose between C++ overloads, or has no shared pointer to give. The others
// keep the director's parameters.
void BindSetUp(Director& type) {
    type.Method("loadElementTypeWithData", &CountElements)
        .Method("increaseSkill", &IncreaseSkill)
        .Method("setChessBoardSeed", Checked(&GameDirector::setChessBoardSeed))
        .Method("setMoveAiSeed", Checked(&GameDirector::setMoveAiSeed))
        .Method("loadMissionWithData", Checked(&GameDirector::loadMissionWithData))
        .Method("setMsgDispatchLimit", &LimitMessages)
        .Method("setSwapEnableInMatching", Checked(&GameDirector::setSwapEnableInMatching))
        .Method("resetStarScore", Checked(&GameDirector::resetStarScore))
        .Method("resetStepLimit", Checked(&GameDirector::resetStepLimit));
}

// The second result is what found no place.
auto PlaceSpecials(GameDirector& director, GameDirector::EffectCounts specials,
                   const std::optional<CellList>& excluded) {
    // specials is this function's own copy, which the director reduces as it places pieces. If 3
    // of an effect are asked for and 2 find a place, the second result still holds 1. Leaving out
    // the excluded cells is the same as giving an empty list.
    const bool placed = director.randomChangeToEffectPieces(specials, excluded.value_or(CellList()));
    return std::tuple(placed, specials);
}

// A command added here must name Idle if it would disturb a frame in progress, as the tap
// tryClickEffectPiecesMatch does. The two that continue a battle name Level, since there must be
// something to continue.
void BindCommands(Director& type) {
    type.Method("randomChangeToEffectPieces", &PlaceSpecials)
        .Method("fixedPosChangeToEffectPieces", Checked(&GameDirector::fixedPosChangeToEffectPieces))
        .Method("increasePosNeverBeFishTarget", Checked(&GameDirector::increasePosNeverBeFishTarget))
        .Method("useDoubleFishProp", Checked(&GameDirector::useDoubleFishProp))
        .Method("increaseStep", Checked(&GameDirector::increaseStep))
        .Method("increaseTime", Checked(&GameDirector::increaseTime))
        .Method("increaseAllCompleteTime", Checked(&GameDirector::increaseAllCompleteTime))
        .Method("setCurrentStateTime", Checked(&GameDirector::setCurrentStateTime))
        .Method("increaseCurrentStateTime", Checked(&GameDirector::increaseCurrentStateTime))
        .Method("trySwapPieces", Checked(&GameDirector::trySwapPieces))
        .Method("tryClickEffectPiecesMatch", Checked(&GameDirector::tryClickEffectPiecesMatch, Needs::Idle))
        .Method("useShuffleItem", Checked(&GameDirector::useShuffleItem))
        .Method("useHammerItem", Checked(&GameDirector::useHammerItem))
        .Method("useCrossMatchItem", Checked(&GameDirector::useCrossMatchItem))
        .Method("useBombPropAtColumnRow", Checked(&GameDirector::useBombPropAtColumnRow))
        .Method("useRandomMatchProp", Checked(&GameDirector::useRandomMatchProp))
        .Method("useForceSwapItem", Checked(&GameDirector::useForceSwapItem))
        .Method("increaseStepToContinue", Checked(&GameDirector::increaseStepToContinue, Needs::Level))
        .Method("increaseTimeToContinue", Checked(&GameDirector::increaseTimeToContinue, Needs::Level));
}

std::vector<MatchChain> ChainsOfSwap(GameDirector& director, const MatchSwap& swap) {
    // It tries the swap on the board itself.
    Require(Needs::IdleLevel);
    // A script can keep a swap while the board goes on changing. Each of its pieces must therefore
    // be present, and be the very piece that the level holds at the piece's own cell. If a piece
    // gives column 3, row 4 and the level has another one there, the swap is out of date and the
    // answer is an empty list, not an error. The Require above has to come first, because this
    // loop already reads the level.
    for (const Pieces* pieces : {swap.PiecesA, swap.PiecesB}) {
        if (!pieces || director.level().piecesAt(pieces->cell()) != pieces) return {};
    }
    return director.getMatchChainOfSwap(swap);
}

// getMatchChainOfSwap goes through ChainsOfSwap for its test of the pieces. The two entries that
// name Idle are the tips, which search the board again and must not do so while a frame uses the
// moves it found.
void BindTips(Director& type) {
    type.Method("getMatchChainOfSwap", &ChainsOfSwap)
        .Method("getSwapMatchInfoMsg", Checked(&GameDirector::getSwapMatchInfoMsg, Needs::Idle))
        .Method("startMoveLineTips", Checked(&GameDirector::startMoveLineTips, Needs::Idle))
        .Method("findPosToCompleteMission", Checked(&GameDirector::findPosToCompleteMission))
        .Method("randomSwapOnce", Checked(&GameDirector::randomSwapOnce))
        .Method("randomSwapOnceAI", Checked(&GameDirector::randomSwapOnceAI))
        .Method("fixedMatchSwap", Checked(&GameDirector::fixedMatchSwap));
}

// The director fills a list that the caller provides; scripts get it as the result instead. It
// holds plain pointers, so the list does not own the conveyors, and it is empty if the director
// adds none.
std::vector<ItemTransBoard*> Conveyors(const GameDirector& director) {
    std::vector<ItemTransBoard*> conveyors;
    director.getTransBoardList(conveyors);
    return conveyors;
}

// The quoted names are what scripts call, letter for letter. Renaming a C++ member is free as long
// as its string stays; changing a string breaks the scripts that use it.
void BindBoardQueries(Director& type) {
    type.Method("getTransBoardList", &Conveyors)
        .Method("getCenterPos", Checked(&GameDirector::getCenterPos))
        .Method("isCurrrentSwapPiecesEnable", Checked(&GameDirector::isCurrrentSwapPiecesEnable))
        .Method("isExistSwapEnablePieces", Checked(&GameDirector::isExistSwapEnablePieces))
        .Method("checkPiecesCouldSwap", Checked(&GameDirector::checkPiecesCouldSwap))
        .Method("isPiecesCouldDoubleClickMatch", Checked(&GameDirector::isPiecesCouldDoubleClickMatch))
        .Method("checkUseHammerEnable", Checked(&GameDirector::checkUseHammerEnable))
        .Method("checkHammerItemMatchPieces", Checked(&GameDirector::checkHammerItemMatchPieces))
        .Method("checkUseCrossMatchEnable", Checked(&GameDirector::checkUseCrossMatchEnable))
        .Method("checkBombPropEnableAtColumnRow", Checked(&GameDirector::checkBombPropEnableAtColumnRow))
        .Method("tilesExistAtColumnRow", Checked(&GameDirector::tilesExistAtColumnRow))
        .Method("piecesAtColumnRow", Checked(&GameDirector::piecesAtColumnRow))
        .Method("itemsAtColumnRow", Checked(&GameDirector::itemsAtColumnRow))
        .Method("pointForColumnRow", Checked(&GameDirector::pointForColumnRow))
        .Method("getFixedElement", Checked(&GameDirector::getFixedElement))
        .Method("isExistFixedElement", Checked(&GameDirector::isExistFixedElement))
        .Method("isExistFixedElementWholeChessboard", Checked(&GameDirector::isExistFixedElementWholeChessboard))
        .Method("getMoveDiretionAtTile", Checked(&GameDirector::getMoveDiretionAtTile))
        .Method("getTopOrderElementTypeAtColumnRow", Checked(&GameDirector::getTopOrderElementTypeAtColumnRow))
        .Method("getClickRespondItemAtColumnRow", Checked(&GameDirector::getClickRespondItemAtColumnRow))
        .Method("isValidColumnRow", Checked(&GameDirector::isValidColumnRow))
        .Method("isMatchZoneColumnRow", Checked(&GameDirector::isMatchZoneColumnRow))
        .Method("isOverSizeChessboard", Checked(&GameDirector::isOverSizeChessboard))
        .Method("getOverSizeChessboardFocusData", Checked(&GameDirector::getOverSizeChessboardFocusData));
}

// These are bound as methods, so a script calls getRemainStep on the director and does not read a
// field. Nothing here writes a counter: resetStepLimit and resetStarScore are in BindSetUp,
// increaseStep and increaseTime in BindCommands.
void BindCounters(Director& type) {
    type.Method("getMissionLimitType", Checked(&GameDirector::getMissionLimitType))
        .Method("getRemainStep", Checked(&GameDirector::getRemainStep))
        .Method("getMoveStep", Checked(&GameDirector::getMoveStep))
        .Method("getStepLimit", Checked(&GameDirector::getStepLimit))
        .Method("getTimeLimit", Checked(&GameDirector::getTimeLimit))
        .Method("getRemainTime", Checked(&GameDirector::getRemainTime))
        .Method("getCurrentScore", Checked(&GameDirector::getCurrentScore))
        .Method("getOneStarScore", Checked(&GameDirector::getOneStarScore))
        .Method("getTwoStarScore", Checked(&GameDirector::getTwoStarScore))
        .Method("getThreeStarScore", Checked(&GameDirector::getThreeStarScore))
        .Method("getMissionTarget", Checked(&GameDirector::getMissionTarget))
        .Method("getMissionProgress", Checked(&GameDirector::getMissionProgress))
        .Method("checkHaveRebornCondition", Checked(&GameDirector::checkHaveRebornCondition))
        .Method("checkCompleteButOneStarScore", Checked(&GameDirector::checkCompleteButOneStarScore));
}

}  // namespace

// All six functions add to the same class object, passed by reference, so the split is only a
// grouping and a new method works from whichever of them registers it.
void BindGameDirector(tf::LuaModule& lua) {
    Director type = lua.Class<GameDirector>("MatchThree.GameDirector");
    BindLife(type);
    BindSetUp(type);
    BindCommands(type);
    BindTips(type);
    BindBoardQueries(type);
    BindCounters(type);
}
