/*
 * Lights cells through flash nodes kept in a map from column and row. A start plays the opening
 * state and raises the cell's count; a stop lowers it, and plays the closing state when the count
 * comes to zero and no fish target holds the cell. The count lets flashes that overlap on one cell
 * share its node.
 */
#include "client/battle/effects/chess_white_board_manager.h"

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/nodes.h"
#include "platform/base/log.h"
#include "platform/motion/animator/animator.h"

namespace {

void PlayState(const WhiteBoardStatus& flash, std::string_view state) {
    if (auto* animator = flash.node().GetInChildren<tf::Animator>()) animator->Play(state);
}

}  // namespace

tf::Node* ChessWhiteBoardManager::AddWhiteAtColumnRow(int column, int row) {
    // A repeated call answers the node that the cell already has, so its count and hold survive.
    if (const WhiteBoardStatus* existing = StatusAt(column, row)) return &existing->node();
    tf::Node* flash = InstantiateEffect("eff_chesswhite");
    if (!flash) return nullptr;
    SetOrder(flash, BattleOrderInLayer::WhiteBoard);
    whiteBoardDic_[{column, row}] = flash->GetOrAdd<WhiteBoardStatus>();
    return flash;
}

WhiteBoardStatus* ChessWhiteBoardManager::StatusAt(int column, int row) const {
    const auto entry = whiteBoardDic_.find({column, row});
    return entry == whiteBoardDic_.end() ? nullptr : entry->second.Get();
}

void ChessWhiteBoardManager::PlayStartColumnRow(int column, int row, bool isFishTarget) {
    WhiteBoardStatus* flash = StatusAt(column, row);
    if (!flash || flash->isFishTarget) return;
    PlayState(*flash, "chesswhite_start");
    flash->isFishTarget = isFishTarget;
    ++flash->isActive;
}

void ChessWhiteBoardManager::PLayStopColumnRow(int column, int row, bool isFishTarget) {
    WhiteBoardStatus* flash = StatusAt(column, row);
    if (!flash) return;
    if (isFishTarget) flash->isFishTarget = false;
    // Two starts make 2: the first stop leaves 1 and the cell lit, the second reaches 0 and plays
    // the end.
    if (--flash->isActive == 0 && !flash->isFishTarget) PlayState(*flash, "chesswhite_over");
}

void ChessWhiteBoardManager::gameOver() {
    tf::LogDebug("=======white chess board gameover");
    // The nodes have gone with the battle's other effects.
    whiteBoardDic_.clear();
}
