/*
 * Builds random level texts and random rule settings from the caller's Dice, so equal seeds give
 * equal results. Generator draws the size and picture of the board while it is constructed, and
 * Text then adds limits, gravity, portals, belts, obstacles and extra keys. The steps share
 * tiles_, free_ and downs_ and read what earlier ones left there, so their order matters. In the
 * full mix some choices come from a fork, whose draws leave the main dice alone. RandomiseRules
 * stands apart and writes to the shared configuration.
 */
#include "tests/engine/soak/random_level.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/board/config/match_config.h"
#include "tests/engine/fixtures/level.h"

using namespace MatchThree;

namespace testing_support {
namespace {

// So many cells stay free of obstacles, so that most levels have a move.
constexpr size_t kFreeCells = 14;

// A kind of obstacle and the ranges of its random values. Level and option are drawn from 1 up to
// their maximum; a maxOption of 0 means that no option is drawn, and Mission_None that no mission
// is added.
struct Obstacle {
    MyElement kind;
    int maxLevel = 1;
    MissionTypeEnum mission = Mission_None;
    int maxOption = 0;
    bool twoByTwo = false;
};

// Entries are picked by index, so adding, removing or moving one changes the levels that existing
// seeds give.
constexpr Obstacle kObstacles[] = {
    {Ele_Ice, 2, Mission_Ice},
    {Ele_Snow, 3, Mission_Snow},
    {Ele_Vine},
    {Ele_Chocolate, 1, Mission_Chocolate},
    {Ele_WhiteChoc, 2},
    {Ele_DoubleBox},
    {Ele_Fly, 2, Mission_FirstLevelFly},
    {Ele_Egg, 3},
    {Ele_ChocMachine},
    {Ele_ColourStone, 3, Mission_ColourStone, 4},
    {Ele_Jam, 1, Mission_Jam},
    {Ele_MagicStone, 3, Mission_None, 4},
    {Ele_IceBrick, 3},
    {Ele_MagicBox, 2},
    {Ele_Marshmallow_Lump, 2, Mission_Marshmallow},
    {Ele_PoppingCandy, 5, Mission_PoppingCandy},
    {Ele_Honey, 3},
    {Ele_BearInHoney, 1, Mission_BearInHoney},
    {Ele_BlackCandy, 3},
    {Ele_HardStone, 3, Mission_HardStone},
    {Ele_RocketShell, 3, Mission_None, 2},
    {Ele_Fence, 2, Mission_None, 4},
    {Ele_Lamp, 3, Mission_Lamp},
    {Ele_Mushroom, 3},
    {Ele_IceBox, 2},
    {Ele_JellyCake, 1, Mission_None, 0, true},
    {Ele_JellyBomb, 1, Mission_None, 0, true},
    {Ele_FruitDish, 1, Mission_FruitDish, 0, true},
    {Ele_BearBottomIce, 1, Mission_BearBottomIce, 2, true},
};

// Keys that need nothing on the board.
const std::vector<std::pair<const char*, const char*>> kExtras[] = {
    {{"colorEnable", "[1,1,1,1,0,0,1]"}},
    {{"colorProbability", "[[0,1,1,1,1,1],[3,3,2,2,2,1,1]]"}},
    {{"liqMinCount", "2"}, {"liqMaxGap", "4"}},
    {{"walMinCount", "1"}, {"walPro_2", "1"}},
    {{"iBoxMinCount", "2"}, {"iBoxMaxGap", "4"}, {"iBoxPro_1", "1"}},
    {{"chameleon", "[2,1]"}},
    {{"randomElement", "[10,1,12,1,13,1]"}},
    {{"magicboxPriority", "[37,1,15,2,14,3]"}},
    {{"fenceMatchEnable", "2"}, {"fenceBreakMatch", "2"}},
    {{"eggNum", "2"}},
};

class Generator {
public:
    // Members are initialised in the order of their declaration, and that order counts: the rows
    // depend on the columns, DrawPicture on both, and downs_ on the tiles DrawPicture found. The
    // fork copies the generator before the first draw.
    Generator(Dice& dice, Mix mix)
        : dice_(dice),
          more_(mix == Mix::Full ? std::optional(dice.Fork()) : std::nullopt),
          oversize_(dice.Percent(12)),
          columns_(oversize_ ? (more_ ? more_->OneOf(std::array{9, 9, 11, 14}) : 9) : dice.Between(5, 9)),
          rows_(oversize_ ? OversizeRows() : dice.Between(5, 9)),
          picture_(DrawPicture()),
          level_(picture_),
          downs_(tiles_.size(), Cell(0, -1)) {}

    // To be called once, as the steps add to level_ and use up free_. Gravity comes before
    // portals, which follow the way tiles fall, and focus points before the bears, which need
    // their number.
    std::string Text() {
        level_.Colours(dice_.Between(4, 6));
        // A few have moves to spare, which the end sequence turns into specials.
        if (dice_.Percent(5)) {
            level_.Seconds(dice_.Between(3, 10));
        } else {
            // Drawn even when more_ replaces it, so that dice_ stands at the same place either
            // way.
            const int moves = dice_.Between(2, 9);
            level_.Moves(more_ && more_->Percent(4) ? more_->Between(40, 400) : moves);
        }
        if (dice_.Percent(40)) level_.Mission(Mission_ColorA, dice_.Between(5, 30));
        if (oversize_) AddFocusPoints();
        if (dice_.Percent(30)) TurnGravity();
        if (dice_.Percent(40)) AddPortals();
        if (dice_.Percent(12)) AddConveyor();
        if (dice_.Percent(12)) AddCollectables();
        if (dice_.Percent(8)) AddRandomBears();
        if (dice_.Percent(15)) AddGiftsAndChameleons();
        for (int kinds = dice_.Between(1, 6); kinds > 0; --kinds) AddObstacles(dice_.OneOf(kObstacles));
        level_.Set("magicboxMatchNum", "3");
        for (const auto& keys : kExtras) {
            if (!dice_.Percent(12)) continue;
            for (const auto& [key, json] : keys) level_.Set(key, json);
        }
        return level_.Text();
    }

private:
    Picture DrawPicture() {
        const int holes = dice_.Percent(50) ? dice_.Between(0, 12) : 0;
        const int placed = dice_.Percent(50) ? dice_.Between(0, 15) : 0;
        Picture picture(rows_, std::string(columns_, '.'));
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                // Pictures list the top row first while cells count from the bottom, so row 0 of
                // nine is picture[8]. The walk leaves the tiles of a row in column order, which
                // AddConveyor relies on.
                char& symbol = picture[rows_ - 1 - row][column];
                if (dice_.Percent(holes)) {
                    symbol = '#';
                    continue;
                }
                tiles_.push_back({column, row});
                if (dice_.Percent(placed)) {
                    // The symbols written twice are twice as likely as the others. Such a cell is
                    // a tile but not free, so TakeCells will not choose it.
                    symbol = dice_.OneOf(std::string_view("-|*@>-|*>LWOab_"));
                } else {
                    free_.push_back({column, row});
                }
            }
        }
        return picture;
    }

    // At least one side is longer than 9: nine columns get 11 to 18 rows, and nine rows go with 11
    // or 14 columns.
    int OversizeRows() {
        if (!more_) return 15;
        return columns_ > 9 && more_->Percent(50) ? 9 : more_->Between(11, 18);
    }

    bool IsTile(Cell cell) const { return std::ranges::count(tiles_, cell) > 0; }
    // Holes count as on the board, unlike in IsTile. Spawners and collection exits therefore
    // follow the outer edge, while portals may also start and end at holes.
    bool IsOnBoard(Cell cell) const {
        return cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_;
    }

    // Fewer when the board is crowded.
    std::vector<Cell> TakeCells(int count) {
        std::vector<Cell> cells;
        // With 16 free cells and a count of 5, two are taken and 14 stay.
        for (; count > 0 && free_.size() > kFreeCells; --count) {
            cells.push_back(dice_.OneOf(free_));
            std::erase(free_, cells.back());
        }
        return cells;
    }

    // All three cells are checked before the first is taken: for (2,3) they are (3,3), (3,2) and
    // (2,2). On failure these stay free, but the top left cell has already been used up by
    // TakeCells.
    bool TakeRestOfSquare(Cell topLeft) {
        const Cell rest[] = {topLeft + Cell(1, 0), topLeft + Cell(1, -1), topLeft + Cell(0, -1)};
        if (!std::ranges::all_of(rest, [&](Cell cell) { return std::ranges::count(free_, cell) > 0; })) return false;
        for (const Cell cell : rest) std::erase(free_, cell);
        return true;
    }

    // Centres whose zones lie on the board, in any order: the zone may move back, sideways or stay.
    void AddFocusPoints() {
        // Half the side of the shipped configuration's zone.
        constexpr int kReach = 4;
        std::string points;
        if (!more_) {
            focusPoints_ = 2;
            level_.Set("focus", "[4,10,4,4]");
            return;
        }
        for (int count = more_->Between(1, 3); count > 0; --count) {
            // Both sides must be at least 9 long, as they are on oversize boards. Nine columns
            // leave 4 as the one choice; 14 columns allow 4 to 9.
            const int column = more_->Between(kReach, columns_ - 1 - kReach);
            const int row = more_->Between(kReach, rows_ - 1 - kReach);
            points += (points.empty() ? "" : ",") + std::to_string(column) + "," + std::to_string(row);
            ++focusPoints_;
        }
        level_.Set("focus", "[" + points + "]");
    }

    // One direction; or two, when the far half of the board falls the other way; and a few stray cells.
    void TurnGravity() {
        // Indexed by direction, from 1.
        const Cell steps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        const int index = dice_.Index(steps);
        const bool split = more_ && more_->Percent(30);
        level_.Gravity(static_cast<DirectionTypeEnum>(index + 1));
        for (size_t i = 0; i < tiles_.size(); ++i) {
            const Cell cell = tiles_[i];
            const bool farHalf = steps[index].row != 0 ? cell.column >= columns_ / 2 : cell.row >= rows_ / 2;
            // Two steps on in the list is the opposite direction: index 0, up, becomes 2, down.
            const int direction = split && farHalf ? (index + 2) % 4 : index;
            downs_[i] = steps[direction];
            level_.Gravity(cell, static_cast<DirectionTypeEnum>(direction + 1));
        }
        std::vector<Cell> spawners;
        std::ranges::copy_if(tiles_, std::back_inserter(spawners), [&](Cell cell) { return !IsOnBoard(Above(cell)); });
        level_.Spawners(spawners);
        if (!dice_.Percent(25)) return;
        // One step on is a quarter turn. downs_ does not take in these stray cells, so portals
        // still go by the main fall.
        const auto stray = static_cast<DirectionTypeEnum>((index + 1) % 4 + 1);
        for (int count = dice_.Between(1, 5); count > 0; --count) level_.Gravity(dice_.OneOf(tiles_), stray);
    }

    // The cell must be one of tiles_, since its place there is the index into downs_; any other
    // cell would give an index past the end.
    Cell Down(Cell cell) const { return downs_[std::ranges::find(tiles_, cell) - tiles_.begin()]; }
    Cell Above(Cell cell) const { return {cell.column - Down(cell).column, cell.row - Down(cell).row}; }

    // From the end of one gravity line to the start of another.
    void AddPortals() {
        std::vector<Cell> entries;
        std::vector<Cell> exits;
        for (const Cell cell : tiles_) {
            if (!IsTile(cell + Down(cell))) entries.push_back(cell);
            if (!IsTile(Above(cell))) exits.push_back(cell);
        }
        for (int count = dice_.Between(1, 3); count > 0 && !entries.empty() && !exits.empty(); --count) {
            const Cell entry = dice_.OneOf(entries);
            const Cell exit = dice_.OneOf(exits);
            // A pair on the same line is dropped but still uses up a try. An accepted pair leaves
            // both lists, so a cell is at most one entry and one exit.
            if (Down(entry).row != 0 ? entry.column == exit.column : entry.row == exit.row) continue;
            level_.Portal(entry, exit);
            std::erase(entries, entry);
            std::erase(exits, exit);
        }
    }

    // One in four is an open chain.
    void AddConveyor() {
        const int row = dice_.Between(0, rows_ - 1);
        std::vector<Cell> belt;
        std::ranges::copy_if(tiles_, std::back_inserter(belt), [&](Cell cell) { return cell.row == row; });
        // Tiles in columns 0, 2 and 3 are linked 0 to 2, 2 to 3 and 3 back to 0, so holes are
        // skipped. Starting at 1 leaves the first tile without a belt piece, which opens the ring.
        for (size_t i = dice_.Percent(25) ? 1 : 0; i < belt.size(); ++i) {
            level_.Element(belt[i], Ele_TransBoard, Direction_Right, belt[(i + 1) % belt.size()].column, row);
        }
        if (dice_.Percent(50)) std::erase_if(free_, [&](Cell cell) { return cell.row == row; });
    }

    void AddCollectables() {
        for (const Cell cell : tiles_) {
            if (!IsOnBoard(cell + Down(cell))) level_.Element(cell, Ele_CollectOut);
        }
        level_.Mission(Mission_CollectA, 3).Set("collectExpect", "[1,2,4]");
    }

    // On an oversize board each focus zone places bears of its own, and the places for them are spread out.
    void AddRandomBears() {
        const bool spread = oversize_ && more_;
        for (const Cell cell : tiles_) {
            if (spread ? more_->Percent(40) : cell.row < 4) {
                level_.Element(cell, Ele_Ice).Element(cell, Ele_RandomBearPos);
            }
        }
        std::string zones = "[[28,1,1]],[[28,1,1]]";
        if (spread) {
            zones.clear();
            // Adds one list for each focus point, so AddFocusPoints must have run before. Two
            // points that both get the likelier choice give the same text as the fixed value
            // above.
            for (int zone = 0; zone < focusPoints_; ++zone) {
                zones += (zones.empty() ? "[" : ",[") +
                         std::string(more_->Percent(70) ? "[28,1,1]" : "[28,1,2],[28,2,1]") + "]";
            }
        }
        level_.Mission(Mission_BearBottomIce, spread ? more_->Between(1, 4) : 2)
            .Set("randomBear", "[1,0,1,0]")
            .Set("multiCBRandomEle", "[" + zones + "]");
    }

    void AddGiftsAndChameleons() {
        for (const Cell cell : TakeCells(dice_.Between(1, 6))) {
            level_.Effect(cell, dice_.Percent(70) ? PiecesEffect_Gift : PiecesEffect_Chameleon);
        }
        // Now and then a gift leaves a hole, turns a tile's gravity or ends a line in play: what the drop keeps of
        // the lines must follow.
        const std::string reshaping = more_ && more_->Percent(25) ? ", 2,1,1, 45,1,1, 46,1,1" : "";
        level_.Set("giftRandomEle",
                   "[12,1,5, 15,1,5, 22,1,2, 20,1,2, 24,1,2, 47,1,2, 13,1,1, 48,2,1, 16,1,1, 38,1,1, 25,1,1" +
                       reshaping + "]");
    }

    void AddObstacles(const Obstacle& obstacle) {
        if (obstacle.mission != Mission_None && dice_.Percent(50))
            level_.Mission(obstacle.mission, dice_.Between(1, 6));
        for (const Cell cell : TakeCells(dice_.Between(1, 5))) {
            // The cell itself is already taken here; if the rest of its square is not free, it
            // stays without an obstacle and the count is not made up.
            if (obstacle.twoByTwo && !TakeRestOfSquare(cell)) continue;
            const int level = dice_.Between(1, obstacle.maxLevel);
            const int option = obstacle.maxOption > 0 ? dice_.Between(1, obstacle.maxOption) : 0;
            level_.Element(cell, obstacle.kind, level, option);
            if (obstacle.kind == Ele_BearInHoney) level_.Element(cell, Ele_Honey, dice_.Between(1, 2));
            if (obstacle.kind == Ele_BearBottomIce) level_.Element(cell, Ele_Ice);
        }
    }

    Dice& dice_;
    std::optional<Dice> more_;
    bool oversize_;
    int columns_;
    int rows_;
    // Filled by DrawPicture, so declared before the picture.
    std::vector<Cell> tiles_;
    std::vector<Cell> free_;
    Picture picture_;
    Level level_;
    // The way each tile falls, in the order of tiles_.
    std::vector<Cell> downs_;
    int focusPoints_ = 0;
};

}  // namespace

std::string RandomLevel(Dice& dice, Mix mix) {
    return Generator(dice, mix).Text();
}

void RandomiseRules(Dice& dice) {
    using Config = MatchConfig;
    // These settings are shared by the whole program, so they stay in force for later levels until
    // something sets them again.
    for (int* choice :
         {&Config::Cof_DropModel, &Config::Cof_EffectWithColor, &Config::Cof_MatchSquare,
          &Config::Cof_MaxColorWhenComplete, &Config::Cof_BlackCandyMatchMode, &Config::Cof_ObstacleControl,
          &Config::Cof_ChameleonType, &Config::Cof_ColorWithColorMatchModel}) {
        *choice = dice.Between(1, 2);
    }
    for (int* choice : {&Config::Cof_VerticalMatchUnlockType, &Config::Cof_BombMatchHandleType,
                        &Config::Cof_BombPropMatchHandleType, &Config::Cof_BombWithBombHandleType}) {
        *choice = dice.Between(0, 2);
    }
    for (const Tunable& tunable : Config::tunables()) {
        // The tunable holds a pointer to the flag and get_if returns a pointer to that, hence the
        // two stars. Tunables of other types are left alone and use no number from the dice.
        if (bool* const* flag = std::get_if<bool*>(&tunable.value)) **flag = dice.Percent(50);
    }
}

}  // namespace testing_support
