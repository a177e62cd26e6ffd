// What happens between two turns: the turn's flags are reset and chameleon pieces change colour.
#include "engine/board/messages.h"
#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

std::vector<PiecesType> enabledColorsExcept(const MatchDataPool& level, PiecesType except) {
    std::vector<PiecesType> colors;
    for (PiecesType color : level.NormalPiecesTypeOrder) {
        if (color != except && level.normalPiecesTypeEnable.valueOr(color)) colors.push_back(color);
    }
    return colors;
}

}  // namespace

void MatchControl::prepareIntoNextTurn() {
    isFirstNormalMatch = true;
    MatchBonus = 0;
    level.HadChocolateMatched = false;
    level.HadMarshmallowMatched = false;
    level.HadWhiteChocMatched = false;
    level.CreateChocolateNum = 0;
    level.CreateWhiteChocNum = 0;
    level.HavePiecesObstacleMatched = false;
}

bool MatchControl::picesChameleon() {
    const bool alternating = MatchConfig::Cof_ChameleonType == 1;
    std::vector<Pieces*> chameleons;
    for (CoordinateInt cell : ZoneWalk::byRowsFromTop()) {
        Pieces* pieces = level._chessBoard[cell];
        if (!pieces || pieces->EffectType() != PiecesEffect_Chameleon) continue;
        if (alternating) {
            piecesChameleonType_1(*pieces);
        } else {
            piecesChameleonType_2(*pieces);
        }
        chameleons.push_back(pieces);
    }
    if (chameleons.empty()) return false;

    if (alternating) MatchBonus = 0;
    post(MsgChameleonEffect(std::move(chameleons)));
    return true;
}

// Swings between its first colour and one other, drawn once. It keeps its colour when the level has no other.
void MatchControl::piecesChameleonType_1(Pieces& chameleon) {
    std::vector<PiecesType>& history = chameleon.chameleonTypeList;
    const PiecesType current = chameleon.PiecesType;
    if (history.empty()) history.push_back(current);

    if (history.size() > 1) {
        chameleon.PiecesType = history[history.size() - 2];
    } else if (!enabledColorsExcept(level, current).empty()) {
        while (chameleon.PiecesType == current) chameleon.PiecesType = level.randomGetPiecesType(false);
    }
    history.push_back(chameleon.PiecesType);
}

// Takes another colour at random, avoiding a line while it can.
void MatchControl::piecesChameleonType_2(Pieces& chameleon) {
    std::vector<PiecesType> choices = enabledColorsExcept(level, chameleon.PiecesType);
    std::erase(choices, PiecesType_Balloon);
    while (!choices.empty()) {
        chameleon.PiecesType = choices[MatchDataPool::randomIndex(choices.size())];
        if (!hasChainAtColumnRow(chameleon.Column, chameleon.Row)) return;
        eraseFirst(choices, chameleon.PiecesType);
    }
}

}  // namespace MatchThree
