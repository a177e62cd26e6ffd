/*
 * Builds an overlay with holes under the canvas on first use, then switches it on and off. Make
 * copies the template, cuts a hole for each existing cell and remembers the node for the prop's
 * button; Show moves and sizes that node by what the scripts answer. The cell holes are cut once
 * per overlay, so they follow the board as it was at that moment.
 */
#include "client/battle/props/prop_mask.h"

#include <glm/common.hpp>

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/resource_mgr.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_rect.h"

using MatchThree::MatchDataPool;
using tf::Node;

namespace {

// Copies the pattern next to itself, once for each cell that exists, so gaps in the board get no
// hole. Sizes are rounded up to whole pixels to leave no seams: a tile 70.4 pixels wide gets a
// hole of 71.
void CutCellHoles(const Node& original) {
    const tf::Vec2 size = glm::ceil(TileSize() * tf::kPixelsPerUnit);
    Node& holes = *original.Parent();
    for (int row = 0; row < MatchDataPool::TotalNumRows; ++row) {
        for (int column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
            if (!Engine().tilesExistAtColumnRow(column, row)) continue;
            Node& hole = original.Instantiate(&holes);
            hole.SetActive(true);
            tf::UiRect::Of(hole).SetSize(size);
            hole.SetLocalPosition(CellCenter(column, row) * tf::kPixelsPerUnit);
        }
    }
}

}  // namespace

void PropMask::Make() {
    const auto original = std::dynamic_pointer_cast<tf::Template>(ResourceMgr::Current().Get("ClippingNode"));
    if (!original) return Log::LogError("[battle] the template ClippingNode is not loaded");
    Node* canvas = FindExpected("/Canvas");
    clippingNode_ = canvas ? InstantiateEffect(&original->Root(), canvas) : nullptr;
    if (!clippingNode_) return;
    propImage_ = clippingNode_->Find("StencilNode/StencilImageProp");
    if (const Node* hole = clippingNode_->Find("StencilNode/StencilImage")) CutCellHoles(*hole);
}

void PropMask::Show(int propID) {
    // A failed Make leaves the handle null, so the next Show tries again.
    if (!clippingNode_) Make();
    if (!clippingNode_) return;
    clippingNode_->SetActive(true);

    const tf::Vec2 position = Stage().SendUIAction("GetPropPosition", propID);
    const tf::Vec2 size = Stage().SendUIAction("GetPropSize", propID);
    if (!propImage_) return;
    tf::UiRect::Of(*propImage_).SetSize(size);
    propImage_->SetPosition({position, 0.0f});
}

void PropMask::Hide() {
    if (clippingNode_) clippingNode_->SetActive(false);
}
