// The timed effects of two specials swapped together. Those with a fish are in fish/fish_delays.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/turn/effects/special_delays.h"

namespace MatchThree {

class Pieces;

struct LineWithLineMatchDelay : MatchEffectDelay {
    LineWithLineMatchDelay(int centerColumn, int centerRow, int otherColumn, int otherRow);

    // The cell of the second special.
    int OtherColumn;
    int OtherRow;
    // Object ids of the four heads, announced before the lines exist.
    uint64_t left_id = 0;
    uint64_t right_id = 0;
    uint64_t top_id = 0;
    uint64_t bottom_id = 0;
};

// Three rows, then three columns, through the 3x3 block around the centre.
struct BombWithLineMatchDelay : MatchEffectDelay {
    enum class Stage { Rows, Columns, Release };

    BombWithLineMatchDelay(int centerColumn, int centerRow, int otherColumn, int otherRow);

    int OtherColumn;
    int OtherRow;
    Stage MatchStep = Stage::Rows;
    // The cells of the block that lie in the match zone.
    std::vector<CoordinateInt> centerRoundPosList;
    // Object ids of the twelve heads, for the rows from the bottom and the columns from the left.
    std::array<uint64_t, 3> leftIds{};
    std::array<uint64_t, 3> rightIds{};
    std::array<uint64_t, 3> topIds{};
    std::array<uint64_t, 3> bottomIds{};
};

struct BombWithBombMatchDelay : BlastMatchDelay {
    BombWithBombMatchDelay(int centerColumn, int centerRow, int otherColumn, int otherRow, float timeSet)
        : BlastMatchDelay(centerColumn, centerRow, timeSet, DelayMatch_BombWithBomb, MatchType_BombWithBomb),
          otherPos(otherColumn, otherRow) {}

    CoordinateInt otherPos;
};

// Turns the pieces of one colour into specials, which then fire by themselves.
struct ColorWithNormalEffectDelay : MatchEffectDelay {
    ColorWithNormalEffectDelay(EffectSwapEnum effectSwapType, std::vector<Pieces*> pieces, PiecesType aim);

    EffectSwapEnum EffectSwapType;
    // The pieces to convert, the swapped special first.
    std::vector<Pieces*> piecesRecrodList;
    PiecesType aimPiecesType;
    // The next piece to convert.
    size_t checkIndex = 0;
};

// Rings grow from the two bombs, each bomb sweeping its own half of the board.
struct ColorWithColorMatchDelay : MatchEffectDelay {
    ColorWithColorMatchDelay(int columnA, int rowA, int columnB, int rowB, float timeSet)
        : MatchEffectDelay(columnA, rowA, timeSet, DelayMatch_ColorWithColor, MatchType_ColorWithColor),
          columnA(columnA),
          rowA(rowA),
          columnB(columnB),
          rowB(rowB),
          horizontalRelation(rowA == rowB) {}

    int columnA;
    int rowA;
    int columnB;
    int rowB;
    // Rings done.
    int MatchTimes = 0;
    // The left or top half, and the right or bottom half, has run off the match zone.
    bool completeA = false;
    bool completeB = false;
    bool horizontalRelation;
};

}  // namespace MatchThree
