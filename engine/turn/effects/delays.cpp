// The constructors of the timed effects that read tunables or take object ids.
#include <utility>

#include "engine/board/blocks/match_uuid_creator.h"
#include "engine/board/config/match_config.h"
#include "engine/turn/effects/combination_delays.h"
#include "engine/turn/effects/special_delays.h"

namespace MatchThree {
namespace {

uint64_t nextId() {
    return MatchUUIDCreator::getInstance().getUUID();
}

}  // namespace

LineMatchDelay::LineMatchDelay(int column, int row, float timeSet, DelayMatchTypeEnum type, MatchTypeEnum hit,
                               CoordinateInt axis, float gap)
    : MatchEffectDelay(column, row, timeSet, type, hit),
      low{-axis, matchInfo},
      high{axis, matchInfo},
      GapTimeEachSpread(gap) {}

VerticalMatchDelay::VerticalMatchDelay(int column, int row, float timeSet)
    : LineMatchDelay(column, row, timeSet, DelayMatch_Vertical, MatchType_Vertical, MatchDefine::CoorDirection_Top,
                     MatchConfig::Cof_VerticalMatchGapTime) {
    TopUUID() = nextId();
    BottomUUID() = nextId();
}

HorizontalMatchDelay::HorizontalMatchDelay(int column, int row, float timeSet)
    : LineMatchDelay(column, row, timeSet, DelayMatch_Horizontal, MatchType_Horizontal,
                     MatchDefine::CoorDirection_Right, MatchConfig::Cof_HorizontalMatchGapTime) {
    LeftUUID() = nextId();
    RightUUID() = nextId();
}

ColorMatchDelay::ColorMatchDelay(int column, int row, MatchThree::PiecesType piecesType, uint64_t colorPiecesID,
                                 std::vector<RecordColorMatch> targets, float timeSet)
    : MatchEffectDelay(column, row, timeSet, DelayMatch_Color, MatchType_Color),
      PiecesType(piecesType),
      ColorPiecesID(colorPiecesID),
      willMatchRecordList(std::move(targets)) {}

RandomPropMatchDelay::RandomPropMatchDelay(std::vector<CoordinateInt> cells)
    : MatchEffectDelay(-1, -1, MatchConfig::Cof_UsePropRandomMatchWaitTime, DelayMatch_RandomMatchProp),
      randomMatchPosList(std::move(cells)) {
    matchInfo.matchWay = MatchWay_RandomMatchProp;
}

LineWithLineMatchDelay::LineWithLineMatchDelay(int centerColumn, int centerRow, int otherColumn, int otherRow)
    : MatchEffectDelay(centerColumn, centerRow, MatchConfig::Cof_LineWithLineWaitTime_1, DelayMatch_LineWithLine),
      OtherColumn(otherColumn),
      OtherRow(otherRow) {
    for (uint64_t* id : {&left_id, &right_id, &top_id, &bottom_id}) *id = nextId();
}

BombWithLineMatchDelay::BombWithLineMatchDelay(int centerColumn, int centerRow, int otherColumn, int otherRow)
    : MatchEffectDelay(centerColumn, centerRow, MatchConfig::Cof_BombWithLineWaitTime_1, DelayMatch_BombWithLine),
      OtherColumn(otherColumn),
      OtherRow(otherRow) {
    for (auto* ids : {&leftIds, &rightIds, &topIds, &bottomIds}) {
        for (uint64_t& id : *ids) id = nextId();
    }
}

ColorWithNormalEffectDelay::ColorWithNormalEffectDelay(EffectSwapEnum effectSwapType, std::vector<Pieces*> pieces,
                                                       PiecesType aim)
    : MatchEffectDelay(-1, -1, MatchConfig::Cof_EffectColorWithEffectWaitTime_1, DelayMatch_ColorWithNormalEffect),
      EffectSwapType(effectSwapType),
      piecesRecrodList(std::move(pieces)),
      aimPiecesType(aim) {}

}  // namespace MatchThree
