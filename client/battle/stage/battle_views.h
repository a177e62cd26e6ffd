// What the views add to every battle: their controls, where they join those of the battle itself, the makers of the
// items' nodes and what they draw with the board. The program registers them in each world, before its first battle.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "client/battle/stage/battle_controls.h"
#include "engine/board/enums/element_enums.h"
#include "engine/board/enums/mission_enums.h"
#include "platform/scene/node.h"

namespace MatchThree {
class ItemBase;
}

struct BattleViews {
    using Finder = BattleControlBase& (*)();
    // Null for a kind that is not drawn. The caller places and caches the node.
    using Maker = tf::Node* (*)(const MatchThree::ItemBase& item);
    using Drawer = void (*)();

    // A battle's controls hear each message in the order in which they are listed. These follow the controls of the
    // pieces, and come before that of the props.
    std::vector<Finder> floor;
    // After that of the props, and before that of the white board.
    std::vector<Finder> obstacles;
    // Listed when the level raises its skill.
    std::vector<std::pair<MatchThree::SkillTypeEnum, Finder>> skills;

    // For the items on the board.
    std::map<MatchThree::ItemTypeEnum, Maker> items;
    // For the items of a cell that are made only with the cell, in place of those above.
    std::map<MatchThree::ItemTypeEnum, Maker> cellItems;

    // Drawn with the board, before its pieces are drawn, and after.
    std::vector<Drawer> underPieces;
    std::vector<Drawer> overPieces;

    // Those of the current world. Registering again replaces them.
    static const BattleViews& Registered();
    static void Register(BattleViews views);
};

// The finder of a control, for the lists above.
template <class Control>
BattleControlBase& Find() {
    return Control::getInstance();
}
