/*
 * Picks the type, effect, level and ice box of a spawner's next piece and keeps the requests that
 * steer the pick. choose goes from the queued drops to the level's requests and then to a drawn
 * colour. Counters in the level go down as soon as a request is served, while obstacles and ice
 * boxes use a pending flag for each kind together with a random gap handed to each spawner.
 * drawLevelIfDue reads that flag without clearing it; noteCreated, called after the creation, runs
 * the check that sets it afresh.
 */
#include "engine/turn/drop/refill_rules.h"

#include "engine/board/config/match_config.h"

namespace MatchThree {

std::optional<Spawn> RefillRules::choose(const ItemPiecesCreate& spawner) {
    const std::optional<Spawn> fixed = takeFixedDrop(spawner);
    // A queued drop of type None bypasses the requests as well: it gets a drawn colour but keeps
    // its queued level.
    const Spawn spawn = fixed ? *fixed : takeRequested(spawner);
    return spawn.type == PiecesType_None ? drawColour(spawner, spawn) : spawn;
}

std::optional<Spawn> RefillRules::takeFixedDrop(const ItemPiecesCreate& spawner) {
    const int32_t code = MatchDataPool::getEncodeColumnRow(spawner.Column, spawner.Row);
    auto* queue = level_.fixedDropOutDataList.find(code);
    if (!queue || queue->empty()) return std::nullopt;

    // The drop is copied out before pop_front and erase, which destroy the entry that queue points
    // to.
    Spawn spawn{queue->front().first, queue->front().second};
    queue->pop_front();
    if (queue->empty()) level_.fixedDropOutDataList.erase(code);

    const std::vector<PiecesType>& colours = level_.NormalPiecesTypeOrder;
    // With seven colours, 1 becomes colours[0] and 7 becomes colours[6], while 0 and 8 pass
    // through as plain piece types.
    if (fixedDropCode_ == FixedDropCode::ColourIndex && spawn.type >= 1 && spawn.type <= std::ssize(colours)) {
        spawn.type = colours[spawn.type - 1];
    }
    return spawn;
}

// A spawn without a type when nothing is asked for.
Spawn RefillRules::takeRequested(const ItemPiecesCreate& spawner) {
    if (level_.NeedCreateCollectNum > 0 && spawner.checkDropAvailable(DropAvailable_Collect)) {
        const MissionTypeEnum mission = level_.randomGetMissionCollectType();
        --level_.NeedCreateCollectNum;
        ++level_.collectCurrentList[mission];
        return {.type = MatchDataPool::getPiecesTypeOfCollectMissionType(mission)};
    }
    if (const auto level = drawLevelIfDue(spawner, Ele_Liquorice))
        return {.type = PiecesType_Liquorice, .level = *level};
    if (const auto level = drawLevelIfDue(spawner, Ele_Waltnut)) return {.type = PiecesType_Walnut, .level = *level};
    return {};
}

std::optional<Spawn> RefillRules::drawColour(const ItemPiecesCreate& spawner, Spawn spawn) {
    spawn.type = level_.randomGetPiecesType(true);
    // Leaves before anything is counted, so a chameleon or ice box that is due stays due.
    if (spawn.type == kNoColour) return std::nullopt;
    const int64_t zoneCells = int64_t{MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1} *
                              (MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1);
    // A 9x9 zone has 81 cells, so with ten zonefuls allowed the 811th colour of the move is the
    // first to be drawn from A to F.
    if (++drawnInMove_ > zonefulsAllowed_ * zoneCells) {
        spawn.type = static_cast<PiecesType>(MatchDataPool::RandomInt(PiecesType_A, PiecesType_F));
    }
    if (level_.NeedCreateChameleonNum > 0 && spawner.checkDropAvailable(DropAvailable_ChameleonPieces)) {
        spawn.effect = PiecesEffect_Chameleon;
        --level_.NeedCreateChameleonNum;
    }
    spawn.iceBoxLevel = drawLevelIfDue(spawner, Ele_IceBox);
    return spawn;
}

std::optional<int32_t> RefillRules::drawLevelIfDue(const ItemPiecesCreate& spawner, MyElement kind) const {
    const ElementDropControlData* rule = level_.elementDropControlInfoMap.find(kind);
    if (!rule || !elementWaitCreate_.valueOr(kind) || !spawner.checkCreateElementAvailaable(kind)) return std::nullopt;
    return MatchDataPool::randomGetLevelWithConfig(rule->levelProbability);
}

void RefillRules::noteCreated(ItemPiecesCreate& spawner, const Spawn& spawn) {
    spawner.increaseCreateEleCount(1);
    if (spawn.type == PiecesType_Liquorice) checkElementCreateControl(Ele_Liquorice, true);
    if (spawn.type == PiecesType_Walnut) checkElementCreateControl(Ele_Waltnut, true);
    if (spawn.iceBoxLevel) checkElementCreateControl(Ele_IceBox, true);
}

void RefillRules::checkElementCreateControl(MyElement eleType, bool resetDropOut) {
    // With a minimum of 3, two in the zone make the kind wanted and a third clears its flag. The
    // old flag is tested before it is overwritten: without resetDropOut, a kind that is already
    // pending keeps the gaps that its spawners have.
    for (const auto& [kind, rule] : level_.elementDropControlInfoMap) {
        if (eleType != Ele_None && kind != eleType) continue;
        const bool heldBack =
            MatchConfig::Cof_ObstacleControl == 1 && kind == Ele_Liquorice && level_.HavePiecesObstacleMatched;
        const bool wanted = !heldBack && level_.getElementCountInMatchZone(kind) < rule.minNumOnChessboard;
        bool& pending = elementWaitCreate_[kind];
        if (wanted && (resetDropOut || !pending)) setCreateRequestWithElement(kind, rule);
        pending = wanted;
    }
}

void RefillRules::setCreateRequestWithElement(MyElement kind, const ElementDropControlData& rule) {
    // Draws for spawners that cannot create the kind too: recorded games depend on the number of draws.
    for (ItemPiecesCreate* spawner : level_.elements<ItemPiecesCreate>(Ele_PiecesCreate)) {
        spawner->requestCreateElement(kind, MatchDataPool::RandomInt(rule.minCreateGap, rule.maxCreateGap));
    }
}

}  // namespace MatchThree
