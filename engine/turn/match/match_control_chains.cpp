// Resolves the chains of a frame: clears their pieces, leaves their specials behind and has them scored.
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/score_control.h"

namespace MatchThree {
namespace {

// A run of four leaves a clearer that fires across it.
PiecesEffectType specialOf(const MatchChain& chain) {
    const size_t length = chain.getPiecesList().size();
    switch (chain.ChainType) {
        case ChainType_Square: return PiecesEffect_Fish;
        case ChainType_T: return PiecesEffect_Bomb;
        case ChainType_TLine: return PiecesEffect_Color;
        case ChainType_Horizontal:
        case ChainType_Vertical:
            // Three in a line leave nothing and five or more leave a color special whichever way
            // they run, so only a run of exactly four reaches the choice of direction below.
            if (length < 4) return PiecesEffect_None;
            if (length > 4) return PiecesEffect_Color;
            return chain.ChainType == ChainType_Horizontal ? PiecesEffect_Vertical : PiecesEffect_Horizontal;
        default: return PiecesEffect_None;
    }
}

// The piece that the player moved, or else one at random; null when every piece is a special already.
Pieces* chooseNewSpecial(const MatchChain& chain) {
    std::vector<Pieces*> candidates;
    for (Pieces* pieces : chain.getPiecesList()) {
        // This test comes before the one for the moved piece: a moved piece that can't be combined
        // is passed over, and another of the chain may become the special.
        if (!pieces->couldBeCombine()) continue;
        if (pieces->CombineFirst) return pieces;
        candidates.push_back(pieces);
    }
    return candidates.empty() ? nullptr : candidates[MatchDataPool::randomIndex(candidates.size())];
}

// Both line clearers share one counter, and an effect without a counter of its own maps to
// Statistic_None.
StatisticTypeEnum statisticOf(PiecesEffectType created) {
    switch (created) {
        case PiecesEffect_Fish: return Statistic_CombieFish;
        case PiecesEffect_Vertical:
        case PiecesEffect_Horizontal: return Statistic_CombieLine;
        case PiecesEffect_Bomb: return Statistic_CombieWrap;
        case PiecesEffect_Color: return Statistic_CombieColor;
        default: return Statistic_None;
    }
}

}  // namespace

void MatchControl::handleNormalMatches() {
    std::vector<MatchChain> chains = checkEnableMatchChain();
    if (chains.empty()) return;
    processMatchChains(chains);
    processBalloonBombInMatchChains(chains);

    MsgPiecesNormalMatch& message = ObjectCache::INS()._MsgPiecesNormalMatch;
    // The message holds only the address of this local list, so a receiver must not keep it after
    // the post. The chains' status is cleared after that, once receivers have read it.
    message.normalMatchList = &chains;
    postAndReset(message);
    for (MatchChain& chain : chains) chain.clearPiecesStatus();
}

void MatchControl::processMatchChains(std::vector<MatchChain>& chains) {
    // Tested once before the loop, since each chain raises MatchBonus. Two chains resolved
    // together from 0 get 1 and 2 and leave the flag alone; the next batch finds 2 and clears it.
    if (MatchBonus != 0) isFirstNormalMatch = false;
    for (MatchChain& chain : chains) processMatchChain(chain);
}

void MatchControl::processMatchChain(MatchChain& chain) {
    {
        auto cells = spareCells_.lend();
        for (const Pieces* pieces : chain.getPiecesList()) cells->push_back(pieces->cell());
        handleNormalMatchCreateJam(*cells);
    }

    const PiecesEffectType effect = specialOf(chain);
    // Chosen before any piece is matched, because the loop below has to find the special already
    // marked as combining.
    Pieces* special = effect == PiecesEffect_None ? nullptr : chooseNewSpecial(chain);
    chain.CombineEffectPieces = special;
    chain.MatchBouns = ++MatchBonus;
    if (special) {
        special->piecesIntoCombining();
        // Combining is what spares the piece below, so it is marked even when the rules have no combining time.
        special->BeInCombining = true;
    }

    auto itemsHit = spareItems_.lend();
    auto splashes = spareMatched_.lend();
    for (Pieces* pieces : chain.getPiecesList()) {
        ItemBase* item = tryMakePiecesMatch(pieces, MatchInfoDef(MatchType_Normal));
        if (item) itemsHit->push_back(item);
        // A top item takes the hit for its piece: the item still goes to scoring, but the cell
        // sends no splash and the piece isn't counted as collected.
        if (item && item->OrderType == OrderType_Top) continue;
        splashes->push_back({pieces->cell(), pieces->PiecesType});
        if (pieces->EffectType() != PiecesEffect_Gift) countCollectedPieces(*pieces, MatchWay_None);
    }

    if (special) {
        // The mark has done its work in the loop and stays on only if the rules have a combining
        // time. The effect changes after the loop too, so the piece was matched and counted as
        // what it was before.
        special->BeInCombining = MatchConfig::Cof_NeedCombineProcess;
        special->changePiecesEffect(effect);
        increaseCombineStatistic(effect, 1);
        // A piece still combining may be queued here, as updateWaitMatchPieces passes over it
        // until the mark is gone.
        if (IntoFinalMatching) piecesIntoAutoMatch(special);
    }
    ScoreControl::getInstance()->normalMatchGetScore(MatchBonus, chain, *itemsHit);
    handlePiecesRoundMatch(*splashes);
}

void MatchControl::processBalloonBombInMatchChains(const std::vector<MatchChain>& chains) {
    for (const MatchChain& chain : chains) {
        if (Pieces* balloon = chain.getTargetBalloonPieces()) {
            createBalloonBombMatch(balloon, MatchConfig::Cof_BalloonCombineToStartTime);
        }
    }
}

void MatchControl::increaseCombineStatistic(PiecesEffectType effectType, int number) {
    level.increaseFixedTypeStatistic(statisticOf(effectType), number);
}

}  // namespace MatchThree
