// The most frequent messages, and the one object of each that their posters reuse.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/messages/msg_base.h"
#include "engine/board/records.h"

namespace MatchThree {

class ItemBase;
class MatchChain;
class MatchTile;
class Pieces;

// The chains found in one pass.
struct MsgPiecesNormalMatch final : MsgOf<Msg_NormalMatchChain> {
    explicit MsgPiecesNormalMatch(const std::vector<MatchChain>* normalMatchList = nullptr)
        : normalMatchList(normalMatchList) {}

    void Reset() override { normalMatchList = nullptr; }

    const std::vector<MatchChain>* normalMatchList;
};

struct MsgItemMatch final : MsgOf<Msg_ItemMatch> {
    explicit MsgItemMatch(ItemBase* matchItem = nullptr, MatchTypeEnum matchType = MatchType_None)
        : matchItem(matchItem), matchType(matchType) {}

    void Reset() override { *this = MsgItemMatch(); }

    ItemBase* matchItem;
    MatchTypeEnum matchType;
};

// Pieces, and mirror copies in portals, that moved or started to move in this frame.
struct MsgPiecesDrop final : MsgOf<Msg_PiecesDrop> {
    explicit MsgPiecesDrop(const std::vector<Pieces*>* piecesDropList = nullptr) : piecesDropList(piecesDropList) {}

    void Reset() override { piecesDropList = nullptr; }

    const std::vector<Pieces*>* piecesDropList;
};

struct MsgMissionUpdate final : MsgOf<Msg_MissionUpdate> {
    explicit MsgMissionUpdate(const std::vector<RecordMission>* recordList = nullptr) : recordList(recordList) {}

    void Reset() override { recordList = nullptr; }

    // The mission steps of the frame. Null when only the targets have changed.
    const std::vector<RecordMission>* recordList;
};

struct MsgMoveLineTipsInfo final : MsgOf<Msg_MoveLineTipsInfo> {
    explicit MsgMoveLineTipsInfo(const MatchTile* matchTile = nullptr, Pieces* pieces = nullptr)
        : matchTile(matchTile), pieces(pieces) {}

    const MatchTile* matchTile;
    Pieces* pieces;
};

// A timed effect has hit this cell.
struct MsgMatchPosHighLight final : MsgOf<Msg_MatchPosHighLight> {
    explicit MsgMatchPosHighLight(int32_t column = -1, int32_t row = -1, MatchTypeEnum matchType = MatchType_None)
        : column(column), row(row), matchType(matchType) {}

    void setData(int32_t newColumn, int32_t newRow, MatchTypeEnum newMatchType) {
        *this = MsgMatchPosHighLight(newColumn, newRow, newMatchType);
    }

    int32_t column;
    int32_t row;
    MatchTypeEnum matchType;
};

struct MsgStepConsume final : MsgOf<Msg_StepConsume> {
    explicit MsgStepConsume(int32_t consumeStep = 0, int32_t totalConsumeStep = 0, int32_t remainStep = 0)
        : consumeStep(consumeStep), totalConsumeStep(totalConsumeStep), remainStep(remainStep) {}

    int32_t consumeStep;
    int32_t totalConsumeStep;
    int32_t remainStep;
};

// One for each battle.
struct ObjectCache {
    static ObjectCache& INS() {
        std::shared_ptr<ObjectCache>& current = instance();
        if (!current) current = std::make_shared<ObjectCache>();
        return *current;
    }
    // For whoever keeps a message beyond its delivery: the objects stay valid, and as they were, after the battle.
    static std::shared_ptr<ObjectCache> share() {
        INS();
        return instance();
    }
    // Forgets the instance: the next battle gets new objects.
    static void exitGame() { instance().reset(); }

    MsgPiecesNormalMatch _MsgPiecesNormalMatch;
    MsgItemMatch _MsgItemMatch;
    MsgPiecesDrop _MsgPiecesDrop;
    MsgMissionUpdate _MsgMissionUpdate;
    MsgMoveLineTipsInfo _MsgMoveLineTipsInfo;
    MsgMatchPosHighLight _MsgMatchPosHighLight;
    MsgStepConsume _MsgStepConsume;

private:
    static std::shared_ptr<ObjectCache>& instance() {
        static std::shared_ptr<ObjectCache> current;
        return current;
    }
};

}  // namespace MatchThree
