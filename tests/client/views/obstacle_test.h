// A battle whose obstacles' nodes can be compared with the engine's items.
#pragma once

#include <string>
#include <string_view>

#include "tests/client/fixtures/battle_test.h"

namespace testing_support {

class ObstacleTest : public BattleTest {
protected:
    // Seven cells square, with moves to spare and a mission that cannot be met.
    static Level Board();
    // Adds a mission with a target out of reach.
    static Level Collecting(Level level, MatchThree::MissionTypeEnum mission);

    // Makes automatic moves. After each, once the shows are over, pieces and items must agree with the engine.
    testing::AssertionResult PlaysInStep(int moves);
    // Each item that is drawn has a node that shows its kind and level in its place.
    static testing::AssertionResult ItemsAgree();

    static MatchThree::ItemBase* ItemAt(Cell cell, MatchThree::MyElement kind);
    // Of the active nodes whose names begin so.
    static int CountNodes(std::string_view prefix);
    // How many of that mission have reached the panel.
    static int Arrived(MatchThree::MissionTypeEnum mission);
};

}  // namespace testing_support
