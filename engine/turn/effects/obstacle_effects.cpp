// What obstacles set off: the strikes of magic boxes and rocket shells, balloons, magic stones and jelly.
#include <algorithm>
#include <array>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/blockers/jelly_controls.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// A triangle that points the stone's way, with the stone in the middle of its base.
CellList magicStoneOffsets(DirectionTypeEnum direction) {
    // Each is a distance along the base, from the left or the top, and a distance ahead.
    constexpr std::array<std::pair<int, int>, 8> kTriangle{
        {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}}};

    CellList offsets;
    for (const auto& [along, ahead] : kTriangle) {
        switch (direction) {
            case Direction_Top: offsets.emplace_back(along, ahead); break;
            case Direction_Down: offsets.emplace_back(along, -ahead); break;
            case Direction_Right: offsets.emplace_back(ahead, -along); break;
            case Direction_Left: offsets.emplace_back(-ahead, -along); break;
            default: break;
        }
    }
    return offsets;
}

// The part of a square ring that lies in one corner's quadrant: its row, its column, then the cell where they meet.
CellList quadrantRing(CoordinateInt corner, CoordinateInt diagonal, int radius) {
    const CoordinateInt tip = corner + diagonal * radius;
    CellList cells;
    for (int i = 0; i < radius; ++i) cells.emplace_back(corner.column + diagonal.column * i, tip.row);
    for (int i = 0; i < radius; ++i) cells.emplace_back(tip.column, corner.row + diagonal.row * i);
    cells.push_back(tip);
    return cells;
}

}  // namespace

// The box has reserved each cell; the strike gives it back.
void MatchControl::eleStrikeMatch_MagicBox(const MsgStrikeMatchMagicBox& strike) {
    for (const auto& [cell, piecesID] : strike.targetPosList) {
        auto& record = startEffect<SingleMatchDelay>(cell.column, cell.row, MatchConfig::Cof_MagicBoxHandleMatchTime);
        if (Pieces* target = level.getPiecesWithID(piecesID)) {
            target->increaseDropLock();
            record.TargetPiecesID = piecesID;
        }
    }
}

void MatchControl::handleSingleDelayMatch(SingleMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    fixedPosHappenEffectMatch(record.matchInfo, record.OriginalColumn, record.OriginalRow, true);
    releaseTarget(record.origin());
    if (Pieces* target = level.getPiecesWithID(record.TargetPiecesID)) target->decreaseDropLock();
    record.MatchComplete = true;
}

void MatchControl::eleStrikeMatch_RocketShell(const MsgStrikeLuanchRocketShell& strike) {
    const auto [column, row] = strike.rocketShell->cell();
    const float gap = MatchConfig::Cof_RocketGapTimeEachSpread;
    if (strike.rocketShell->PlaceType == Place_Horizontal) {
        effectHorizontalPiecesMatch(column, row, EffectSwap_None, MatchWay_None).GapTimeEachSpread = gap;
    } else if (strike.rocketShell->PlaceType == Place_Vertical) {
        effectVerticalPiecesMatch(column, row, EffectSwap_None, MatchWay_None).GapTimeEachSpread = gap;
    }
}

BalloonMatchDelay& MatchControl::createBalloonBombMatch(Pieces* balloonPieces, float delayTime) {
    auto& record = startEffect<BalloonMatchDelay>(balloonPieces->Column, balloonPieces->Row,
                                                  balloonPieces->CurrentPos.x, balloonPieces->CurrentPos.y, delayTime);
    forbidFill(record.origin());
    if (!balloonPieces->isEffectNone()) {
        balloonPieces->increaseDropLock();
        record.lockDropPiecesID = balloonPieces->ObjUUID();
    }
    record.matchInfo.attackJam = hasJam(record.origin());
    return record;
}

void MatchControl::handleBalloonMatchDelayMatch(BalloonMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    using Stage = BalloonMatchDelay::Stage;
    switch (record.MatchProcessTag) {
        case Stage::Start:
            post(MsgBalloonBombMatch(record.posX, record.posY));
            record.MatchProcessTag = Stage::Burst;
            record.DelayTime = MatchConfig::Cof_BalloonStartToBombTime;
            break;
        case Stage::Burst: {
            record.burstPosList = tilesAround(record.origin(), MatchDefine::EightCoorDirectionList);
            hitBlastCells(record.matchInfo, record.burstPosList, true);
            Pieces* held = level.getPiecesWithID(record.lockDropPiecesID);
            if (held && held->isMatchStateNone()) held->decreaseDropLock();
            record.MatchProcessTag = Stage::Release;
            record.DelayTime = MatchConfig::Cof_BalloonBombToEndTime;
            break;
        }
        case Stage::Release:
            allowFill(record.origin());
            for (CoordinateInt cell : record.burstPosList) allowFill(cell);
            record.MatchComplete = true;
            break;
    }
}

void MatchControl::checkMagicStoneShowMagic(ItemMagicStone* stone) {
    if (!stone->NeedShowMagic) return;
    auto& record =
        startEffect<MagicStoneMatchDelay>(stone->Column, stone->Row, stone, MatchConfig::Cof_MagicStoneBombGapTime,
                                          MatchConfig::Cof_MagicStoneMatchWaitTime);
    record.willMatchList = tilesAround(stone->cell(), magicStoneOffsets(stone->Direction));
    std::erase_if(record.willMatchList, [&](CoordinateInt cell) {
        const MatchItem& stack = level.itemsAt(cell);
        return stack.isHaveOccupyTerrain() && !stack.isHaveNeedEffectMatchItem();
    });
    post(MsgMagicStoneBombStart(stone, record.willMatchList));
}

void MatchControl::handleMagicStoneBombDelayMatch(MagicStoneMatchDelay& record, float dTime) {
    record.DurationTime -= dTime;
    if (!record.BombComplete) {
        if (!record.countDown(dTime)) return;
        fireMagicStone(record);
    } else if (record.DurationTime <= 0.0f) {
        record.magicStone->NeedShowMagic = false;
        record.MatchComplete = true;
    }
}

// The blast spares the stones that led to it: a ring of stones would otherwise set each other off for ever.
void MatchControl::fireMagicStone(MagicStoneMatchDelay& record) {
    const size_t effectsBefore = _effectMatchDelayList.size();
    for (CoordinateInt cell : record.willMatchList) {
        if (contains(record.causes, level.itemsAt(cell).getPiecesOrderItem())) continue;
        fixedPosHappenEffectMatch(record.matchInfo, cell.column, cell.row, true);
    }
    for (size_t i = effectsBefore; i < _effectMatchDelayList.size(); ++i) {
        if (_effectMatchDelayList[i]->DelayMatchType != DelayMatch_MagicStone) continue;
        auto& next = static_cast<MagicStoneMatchDelay&>(*_effectMatchDelayList[i]);
        next.causes = record.causes;
        next.causes.push_back(record.magicStone);
    }
    record.BombComplete = true;
}

void MatchControl::handleJellyCakeBombDelayMatch(JellyCakeBombMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    hitJellyRings(record, Ele_JellyCake);
    if (record.MatchComplete) GameDirector::getInstance().getJellyCakeControl()->jellyCakeBombOver(record.JellyCake);
}

void MatchControl::handleJellyBombBombDelayMatch(JellyBombBombMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    hitJellyRings(record, Ele_JellyBomb);
    if (record.MatchComplete) GameDirector::getInstance().getJellyBombControl()->jellyBombBombOver(record.JellyBomb);
}

// The explosion spares other jelly of its own kind, but not the fences around it.
void MatchControl::hitJellyRings(JellyMatchDelay& record, MyElement ownKind) {
    ++record.MatchTimes;
    for (size_t corner = 0; corner < record.cornerPosList.size(); ++corner) {
        if (record.completeList[corner]) continue;
        record.completeList[corner] = true;
        for (CoordinateInt cell :
             quadrantRing(record.cornerPosList[corner], JellyMatchDelay::spreadBaseList[corner], record.MatchTimes)) {
            if (!level.isMatchZoneColumnRow(cell)) continue;
            record.completeList[corner] = false;
            if (!level.itemsAt(cell).isHaveFixedItem(ownKind)) {
                fixedPosHappenEffectMatch(record.matchInfo, cell.column, cell.row, true);
            }
            hitFences(record.matchInfo, cell);
        }
    }
    record.DelayTime = MatchConfig::Cof_JellyCakeBombMatchGapTime;
    record.MatchComplete = !contains(record.completeList, false);
}

}  // namespace MatchThree
