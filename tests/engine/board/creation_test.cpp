/*
 * Creates items and pieces on a bare board and checks which layer, cells and records they end up
 * in, and what is left after they are recycled. Items come from the fixture's Put, pieces from the
 * pool itself. The layer lookup depends on the static table MatchConfig::Cof_ElementOrder as well
 * as on the pool, so a test that edits the table changes what can be found without moving an item.
 */
#include <climits>
#include <set>

#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using Creation = BareBoard;

TEST_F(Creation, EveryItemStandsInTheLayerThatTheShippedConfigurationNames) {
    std::set<ItemTypeEnum> classes;
    for (int number = -5; number <= 60; ++number) {
        Resize(9, 9);
        const MyElement kind{number};
        ItemBase* item = Put({4, 4}, kind, 1, 1);
        // Numbers that stand for no creatable item give null and are skipped. The count of classes
        // at the end keeps the loop from passing with too little checked.
        if (!item) continue;
        classes.insert(item->ItemType);
        EXPECT_EQ(item->ElementType(), kind);
        EXPECT_EQ(pool.itemsAt(4, 4).getFixedTypeItem(kind), item) << "kind " << kind;
        // Cell (4, 4) is the middle of a 9 by 9 board, and the middle is the origin of positions.
        EXPECT_EQ(item->CurrentPos, MatchVec2(0.0f, 0.0f));
        // These three kinds can be found in their layer, but creating them adds no record.
        const bool recorded = kind != Ele_CollectOut && kind != Ele_DoubleBox && kind != Ele_MagicStone;
        EXPECT_EQ(pool.checkElementExistInRecord(kind), recorded) << "kind " << kind;
    }
    EXPECT_EQ(classes.size(), 34u) << "every class but the portal";
}

TEST_F(Creation, AnItemIsFoundOnlyInItsConfiguredLayerOrAnywhereWithoutAConfiguration) {
    ItemBase* ice = Put({0, 0}, Ele_Ice);
    // The ice stays where it was put. Only the table changes, so the lookup searches the top layer
    // and misses it; with an empty table it searches every layer.
    MatchConfig::Cof_ElementOrder[Ele_Ice] = OrderType_Top;
    EXPECT_EQ(pool.itemsAt(0, 0).getFixedTypeItem(Ele_Ice), nullptr);
    MatchConfig::Cof_ElementOrder.clear();
    EXPECT_EQ(pool.itemsAt(0, 0).getFixedTypeItem(Ele_Ice), ice);
}

TEST_F(Creation, ASquareAndABearSpreadRightAndDownFromTheirCell) {
    Put({2, 5}, Ele_JellyCake);
    CellList quarters;
    for (const BlockBase* quarter : pool.elements(Ele_JellyCake)) quarters.push_back(quarter->cell());
    // The quarters are made clockwise from the given cell. Rows count upwards, so the lower
    // quarters are in row 4.
    EXPECT_EQ(quarters, (CellList{{2, 5}, {3, 5}, {3, 4}, {2, 4}}));

    // The first number is the short side and the long side is twice that. The second number
    // chooses the direction: 1 and 1 stand one column wide and two rows high, 2 and 0 lie four
    // columns wide and two rows high.
    EXPECT_EQ(Put<ItemBearBottomIce>({3, 7}, Ele_BearBottomIce, 1, 1)->getHoldPositionList(),
              (CellList{{3, 7}, {3, 6}}));
    EXPECT_EQ(Put<ItemBearBottomIce>({3, 7}, Ele_BearBottomIce, 2, 0)->getHoldPositionList(),
              (CellList{{3, 7}, {3, 6}, {4, 7}, {4, 6}, {5, 7}, {5, 6}, {6, 7}, {6, 6}}));
}

TEST_F(Creation, WhatReachesOffTheBoardIsRefusedByItsCell) {
    EXPECT_THAT([&] { Put({9, 0}, Ele_Ice); }, IsRefusedFor("(9, 0)"));
    // The cell named is the far corner, right and down, and not the first one off the board, which
    // would be (9, 5).
    EXPECT_THAT([&] { Put({8, 5}, Ele_FruitDish); }, IsRefusedFor("(9, 4)"));
    EXPECT_THAT([&] { Put({0, 0}, Ele_BearBottomIce, 1, 1); }, IsRefusedFor("(0, -1)"));
    // Twice INT_MAX does not fit an int, so no far corner can be worked out and the item's own
    // cell is named.
    EXPECT_THAT([&] { Put({0, 8}, Ele_BearBottomIce, INT_MAX); }, IsRefusedFor("(0, 8)"));
    EXPECT_THAT([&] { Put({0, 0}, Ele_TransBoard, Direction_Left, -1, 0); }, IsRefusedFor("(-1, 0)"));
    EXPECT_THAT([&] { pool.createPiecesAtColumnRow(0, 9, PiecesType_A); }, IsRefusedFor("(0, 9)"));
    EXPECT_FALSE(pool.checkElementExistInRecord(Ele_FruitDish));
}

TEST_F(Creation, RoadLinesAndFencesCountTheirSidesDifferently) {
    Put({4, 4}, Ele_RoadLine, 0, 2);
    EXPECT_EQ(pool.getMoveDirection(4, 4), MatchDefine::CoorDirection_Right);
    // The same number 2 means right for a road line and bottom for a fence.
    EXPECT_EQ(Put<ItemFence>({4, 4}, Ele_Fence, 1, 2)->DirectionType, MatchDefine::CoorDirection_Bottom);
    Put({5, 4}, Ele_Fence, 1, 2, 1);
    EXPECT_EQ(Put({6, 4}, Ele_Fence, 1, 5), nullptr);
    EXPECT_EQ(pool.fenceRecordList.size(), 1u) << "a rebuilt fence is not remembered again";

    Put({0, 0}, Ele_Hole);
    Put({0, 0}, Ele_RoadLine, 0, 2);
    EXPECT_EQ(pool.tileAt(0, 0), nullptr);
}

TEST_F(Creation, ADeletedPieceIsForgottenAndARecycledOneComesBackAsNew) {
    Pieces* walnut = pool.createPiecesAtColumnRow(1, 1, PiecesType_Walnut, PiecesEffect_None, 2);
    const uint64_t id = walnut->ObjUUID();
    walnut->increaseSwapLock();
    EXPECT_EQ(pool.getPiecesWithID(id), walnut);
    EXPECT_EQ(pool.getElementCount(Ele_Waltnut), 1);

    pool.recyclePieces(std::vector{walnut});
    EXPECT_EQ(pool.piecesAt(1, 1), nullptr);
    EXPECT_EQ(pool.getPiecesWithID(id), nullptr);
    EXPECT_EQ(pool.getElementCount(Ele_Waltnut), 0);

    // The new piece must show none of the walnut's state: it takes the next id, level 0 and no
    // swap lock.
    const Pieces* next = pool.createPiecesAtColumnRow(2, 2, PiecesType_A);
    EXPECT_EQ(next->ObjUUID(), id + 1);
    EXPECT_EQ(next->ItemLevel(), 0);
    EXPECT_FALSE(next->isSwapLocked());
}

// A rejected opening fill takes its pieces back at once. The rest keep their order and the pieces made next reuse the
// batch's memory from its end, as when they were taken back one by one.
TEST_F(Creation, RecycledPiecesLeaveEveryRecordAndAreReusedLastFirst) {
    std::vector<Pieces*> made;
    for (int column = 0; column < 9; ++column) {
        made.push_back(pool.createPiecesAtColumnRow(column, 0, column % 3 ? PiecesType_A : PiecesType_Walnut));
    }
    // The batch is out of board order and holds a null, which must neither stop the recycling nor
    // take a place in the order of reuse.
    const std::vector<Pieces*> batch{made[3], nullptr, made[8], made[0], made[2]};
    pool.recyclePieces(batch);

    std::vector<uint64_t> ids;
    for (const auto& [id, pieces] : pool.piecesNumberCache) ids.push_back(id);
    std::vector<uint64_t> kept;
    for (int column : {1, 4, 5, 6, 7}) kept.push_back(made[column]->ObjUUID());
    EXPECT_EQ(ids, kept);
    EXPECT_EQ(pool.elements<Pieces>(Ele_Waltnut).copy(), std::vector{made[6]});
    for (int column : {0, 2, 3, 8}) EXPECT_EQ(pool.piecesAt(column, 0), nullptr) << column;
    EXPECT_EQ(pool.piecesAt(1, 0), made[1]);

    for (Pieces* reused : {made[2], made[0], made[8], made[3]}) {
        EXPECT_EQ(pool.createPiecesAtColumnRow(0, 1, PiecesType_B), reused);
    }
}

TEST_F(Creation, ATapGoesToTheUppermostIdleItemUnlessItIsFalling) {
    const auto tapped = [&] { return pool.itemsAt(0, 0).getClickRespondItemAtColumnRow(0, 0); };
    ItemBase* snow = Put({0, 0}, Ele_Snow);
    auto* fly = Put<ItemFly>({0, 0}, Ele_Fly);
    EXPECT_EQ(tapped(), fly) << "it carries no piece";
    fly->AttachPieces = pool.createPiecesAtColumnRow(0, 0, PiecesType_A);
    fly->AttachPieces->DropState = DropState_Dropping;
    // A falling fly still covers the snow, so the tap finds nothing. Once its removal has started,
    // the fly is passed over and the snow answers.
    EXPECT_EQ(tapped(), nullptr);
    fly->startRemoval();
    EXPECT_EQ(tapped(), snow);
}

}  // namespace
}  // namespace MatchThree
