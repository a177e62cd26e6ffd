/*
 * Gives each new block its id, and tells straight moves from diagonal slides.
 */
#include "engine/board/blocks/block_base.h"

#include "engine/board/blocks/match_uuid_creator.h"
#include "engine/board/config/match_config.h"

namespace MatchThree {

BlockBase::BlockBase(BlockTypeEnum blockType)
    : BlockType(blockType), objUUID_(MatchUUIDCreator::getInstance().getUUID()) {}

bool BlockBase::isMoveStraight() const {
    // Model 1 goes by DropType; otherwise a direction with both column and row nonzero is
    // diagonal.
    if (MatchConfig::Cof_DropModel == 1) return DropType == DropType_Vertical;
    return MoveDirection.column == 0 || MoveDirection.row == 0;
}

}  // namespace MatchThree
