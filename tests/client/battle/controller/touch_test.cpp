/*
 * Drives the battle with drags, taps and clicks at screen points and checks which cell is selected
 * and how many moves the engine counts. Selection reads the cell that the battle holds, which is
 * kNoCell when nothing is selected. MovesMade lets the board settle before it reads the count, so
 * calling it also moves time on. The later tests check that screen points, floor and pieces agree
 * on the cells, and that registrations of the handlers are counted.
 */
#include <gmock/gmock.h>

#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/shell/input/touch_manager.h"
#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;
using testing::EndsWith;

class Touches : public BattleTest {
protected:
    static Cell Selection() { return {Battle().SelectedTagColumn, Battle().SelectedTagRow}; }
    int MovesMade() {
        EXPECT_TRUE(Settle());
        return Engine().getMoveStep();
    }
};

TEST_F(Touches, ADragSwapsWithTheFirstNeighbourItReachesAndNoMore) {
    Start(SmallBoard());
    const Pieces* dragged = PieceAt({2, 1});
    // The path crosses (2, 0) and then runs on off the board; the swap with that neighbour ends
    // the drag, so the rest of it counts for nothing.
    Drag(ScreenPoint({2, 1}), ScreenPoint({2, -3}), 8);
    EXPECT_EQ(dragged->cell(), Cell(2, 0));
    EXPECT_EQ(Selection(), kNoCell);
    EXPECT_EQ(MovesMade(), 1);
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Touches, ATapSelectsAndATapOnANeighbourSwaps) {
    Start(SmallBoard());
    EXPECT_EQ(Selection(), kNoCell);
    Tap({0, 1});
    Tap({2, 1});
    EXPECT_EQ(Selection(), Cell(2, 1)) << "two cells away, the selection moves";
    const tf::Node& marker = NodeAt("ElementRoot/SeletedTag");
    EXPECT_TRUE(marker.IsActive());
    EXPECT_EQ(marker.LocalPosition(), CellCenter(2, 1));
    Shoot("selection");

    Tap({2, 0});
    EXPECT_FALSE(marker.IsActive());
    EXPECT_EQ(MovesMade(), 1);
}

TEST_F(Touches, ASecondTapFiresASpecialUnlessItComesTooLate) {
    Start(Level{"DEDC", "C-EC", "BCAE", "AABD"});
    Tap({0, 0});
    Pass(2.5f);
    Tap({0, 0});
    EXPECT_EQ(Selection(), Cell(0, 0)) << "a plain piece stays selected";
    EXPECT_EQ(Eval("calls.doubleTap"), "1") << "the scripts hear of a refused tap too";

    Tap({1, 2});
    // The special at (1, 2) loses its selection within two seconds, though the plain piece kept
    // its own for 2.5. The next tap therefore only selects it again, and the one after that fires
    // it.
    Pass(2.0f);
    EXPECT_EQ(Selection(), kNoCell);
    Tap({1, 2});
    EXPECT_EQ(MovesMade(), 0);
    Tap({1, 2});
    EXPECT_EQ(MovesMade(), 1);
}

TEST_F(Touches, LocksConfineThePlayer) {
    // A swap needs both of its cells allowed: a list with (2, 1) alone still refuses it. An empty
    // list is lifted either by clearing the locks or by passing nil.
    const std::pair<const char*, int> cases[] = {
        {"battle:LockDoubleClickPieces({Vec2(2, 1), Vec2(2, 0)})", 0},
        {"battle:LockSwapOrSingleClickPieces({Vec2(2, 1)})", 0},
        {"battle:LockSwapOrSingleClickPieces({Vec2(2, 1), Vec2(2, 0)})", 1},
        {"battle:LockTouchablePieces({Vec2(2, 1)})", 0},
        {"battle:LockTouchablePieces({})  battle:ClearAlllockedPieces()", 1},
        {"battle:LockTouchablePieces({})  battle:LockTouchablePieces(nil)", 1},
    };
    for (const auto& [lock, moves] : cases) {
        Start(SmallBoard(), 1, lock);
        Swap({2, 1}, {2, 0});
        EXPECT_EQ(MovesMade(), moves) << lock;
    }
}

TEST_F(Touches, TouchesFloorAndPiecesAgreeForAnyCentreAndScreen) {
    for (const tf::Vec2 screen : {tf::Vec2(1080, 1920), tf::Vec2(720, 1600)}) {
        tf::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ASSERT_TRUE(RunLua("GameApp.App.ResMgr:LoadScene('battle'):Load()"));
        Frames(2);
        Ready(SmallBoard());
        // Set after Ready and before Begin, so that the battle begins with the moved centre.
        Battle().ChessBoardCenter = {1.5f, -3.0f, 0.0f};
        Begin();

        const tf::Vec3 piece = PieceNode({3, 2})->Position();
        EXPECT_LT(glm::distance(NodeAt("TileRoot/Figure_2*3").Position(), piece), 0.001f);
        const tf::Vec2 onScreen = tf::Camera::Main()->WorldToScreenPoint(piece);
        EXPECT_LT(glm::distance(ScreenPoint({3, 2}), onScreen), 0.5f);
        Click(onScreen);
        EXPECT_EQ(Selection(), Cell(3, 2));
    }
    EXPECT_EQ(Eval("select(2, battle:getColumRowByPoint(Vec2(1.5, -3)))"), "2");
    EXPECT_EQ(Eval("battle:getColumRowByPoint(Vec2(-1.5, -3))"), "false");
}

TEST_F(Touches, JustLeftOfTheBoardIsNotItsFirstColumn) {
    Start(SmallBoard());
    // Cutting a fraction such as -0.01 to a whole number gives 0, so a click just outside the left
    // edge could pass for column 0.
    Click(ScreenPoint({0, 0}) - tf::Vec2(TileSize().x * 51.0f, 0.0f));
    EXPECT_EQ(Selection(), kNoCell);
}

TEST_F(Touches, UnbalancedRegistrationIsReportedAndLeavingDropsTheHandlers) {
    Start(SmallBoard());
    ASSERT_TRUE(RunLua("battle:registerTouchEvent() battle:gameExit()"));
    EXPECT_TRUE(TouchManager::GetInstance()->OneTouchBeginHandler.Empty());
    // The count stands at 2, and the three calls take it to 1, 0 and -1; only the 0 goes
    // unreported. The touch after them adds no report.
    ASSERT_TRUE(RunLua("for i = 1, 3 do battle:deregisterTouchEvent() end battle:touchBegin(Vec2(500, 900))"));
    EXPECT_THAT(std::exchange(log.problems, {}),
                ElementsAre(EndsWith("register repeat, count: 2"), EndsWith("deregister error, count: 1"),
                            EndsWith("deregister error, count: -1")));
}

}  // namespace
