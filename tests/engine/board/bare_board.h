// A board without a director or any control, for tests of the board's own rules.
#pragma once

#include <gmock/gmock.h>

#include "tests/engine/fixtures/battle.h"

namespace testing_support {

class BareBoard : public EngineTest {
protected:
    BareBoard() { Resize(9, 9); }

    void Resize(int columns, int rows) {
        MatchThree::MatchDataPool::TotalNumColumns = columns;
        MatchThree::MatchDataPool::TotalNumRows = rows;
        pool.initData();
    }

    template <typename Item = MatchThree::ItemBase>
    Item* Put(Cell cell, MatchThree::MyElement kind, int level = 1, int option1 = 0, int option2 = 0) {
        return static_cast<Item*>(pool.createElementAtColumnRow(cell.column, cell.row, kind, level, option1, option2));
    }

    MatchThree::MatchDataPool pool;
};

// Matches a call that throws a BoardError with this in its message.
inline auto IsRefusedFor(const std::string& reason) {
    return testing::ThrowsMessage<MatchThree::BoardError>(testing::HasSubstr(reason));
}

}  // namespace testing_support
