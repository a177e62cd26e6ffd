// Steps every running effect once a frame, and holds what their handlers share.
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

// Takes ownership of the record. The list holds pointers, so a handler may keep using its own
// record while new effects are appended: growing the list moves the pointers and leaves the
// records where they are.
void MatchControl::increaseDelayMatch(std::unique_ptr<MatchEffectDelay> record) {
    _effectMatchDelayList.push_back(std::move(record));
}

// By index: an effect that a handler starts joins the list, and takes its first step in this same walk.
void MatchControl::updateEffectDelayMatch(float dTime) {
    // The size is read again on each pass. A range-based loop would hold iterators that an append
    // from a handler can invalidate.
    for (size_t i = 0; i < _effectMatchDelayList.size();) {
        stepEffect(*_effectMatchDelayList[i], dTime);
        // The record is looked up again by index after the handler has run, since the handler may
        // have made the list grow.
        if (_effectMatchDelayList[i]->MatchComplete) {
            // Erasing slides the later effects down by one, so the index stays put. With A, B, C
            // and B complete at index 1, C moves to index 1 and is stepped next; advancing here
            // would cost C its step in this frame.
            _effectMatchDelayList.erase(_effectMatchDelayList.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// The lambda takes the record class from the handler's parameter and casts to it without a check.
// A record whose DelayMatchType does not fit its class would therefore be read as the wrong type,
// which is undefined behaviour.
void MatchControl::stepEffect(MatchEffectDelay& record, float dTime) {
    // Each kind is of the class that its handler takes.
    const auto run = [&]<class Record>(void (MatchControl::*handler)(Record&, float)) {
        (this->*handler)(static_cast<Record&>(record), dTime);
    };
    // There is no default: a kind without a case is not stepped, so nothing here would complete it
    // and it would stay in the list. A new kind needs its own case.
    switch (record.DelayMatchType) {
        case DelayMatch_Single: return run(&MatchControl::handleSingleDelayMatch);
        case DelayMatch_Fish: return run(&MatchControl::handleFishDelayMatch);
        case DelayMatch_FishRound: return run(&MatchControl::handleFishRoundDelayMatch);
        case DelayMatch_Vertical: return run(&MatchControl::handleVerticalDelayMatch);
        case DelayMatch_Horizontal: return run(&MatchControl::handleHorizontalDelayMatch);
        case DelayMatch_Bomb: return run(&MatchControl::handleBombDelayMatch);
        case DelayMatch_LineWithLine: return run(&MatchControl::handleLineWithLineDelayMatch);
        case DelayMatch_BombWithLine: return run(&MatchControl::handleBombWithLineDelayMatch);
        case DelayMatch_BombWithBomb: return run(&MatchControl::handleBombWithBombDelayMatch);
        case DelayMatch_FishWithLine: return run(&MatchControl::handleFishWithLineDelayMatch);
        case DelayMatch_FishWithFish: return run(&MatchControl::handleFishWithFishDelayMatch);
        case DelayMatch_FishWithBomb: return run(&MatchControl::handleFishWithBombDelayMatch);
        case DelayMatch_Color: return run(&MatchControl::handleColorDelayMatch);
        case DelayMatch_ColorWithNormalEffect: return run(&MatchControl::handleColorWithNormalEffectDelayMatch);
        case DelayMatch_ColorWithColor: return run(&MatchControl::handleColorWithColorDelayMatch);
        case DelayMatch_JellyCakeBomb: return run(&MatchControl::handleJellyCakeBombDelayMatch);
        case DelayMatch_JellyBombBomb: return run(&MatchControl::handleJellyBombBombDelayMatch);
        case DelayMatch_BalloonBomb: return run(&MatchControl::handleBalloonMatchDelayMatch);
        case DelayMatch_MagicStone: return run(&MatchControl::handleMagicStoneBombDelayMatch);
        // This blast carries the same MatchType_Bomb as the plain bomb, so the delay type is what
        // tells the two apart.
        case DelayMatch_BombProp: return run(&MatchControl::handleBombPropDelayMatch);
        case DelayMatch_RandomMatchProp: return run(&MatchControl::handleRandomMatchPropDelayMatch);
    }
}

// Pairs with allowFill, which takes back the same state on the same cell.
void MatchControl::forbidFill(CoordinateInt cell) {
    level.increaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill);
}

void MatchControl::allowFill(CoordinateInt cell) {
    level.decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill);
}

// A reserved cell is passed over by the searches for further targets.
void MatchControl::reserveTarget(CoordinateInt cell) {
    level.increaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
}

// Undoes one reserveTarget. FishControl reads this state in isReserved, so until the release other
// fish prefer different cells.
void MatchControl::releaseTarget(CoordinateInt cell) {
    level.decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
}

void MatchControl::highlight(CoordinateInt cell, MatchTypeEnum matchType) {
    // One cached message object is refilled for each call instead of building a new one, so its
    // data must be set before it is posted.
    MsgMatchPosHighLight& message = ObjectCache::INS()._MsgMatchPosHighLight;
    message.setData(cell.column, cell.row, matchType);
    post(message);
}

// The cells at these offsets that lie in the match zone and are no holes.
std::vector<CoordinateInt> MatchControl::tilesAround(CoordinateInt center,
                                                     std::span<const CoordinateInt> offsets) const {
    // The result keeps the order of the offsets and may be shorter than they are: around a corner
    // of the zone, the four direct neighbours leave at most two cells.
    CellList cells;
    cells.reserve(offsets.size());
    for (CoordinateInt offset : offsets) {
        const CoordinateInt cell = center + offset;
        if (level.isExistTileMatchZone(cell.column, cell.row)) cells.push_back(cell);
    }
    return cells;
}

}  // namespace MatchThree
