// Cells, directions and points of the board. Column 0 is at the left and row 0 at the bottom.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board/enums/element_enums.h"

namespace MatchThree {

// A cell, or the step from one cell to another.
struct CoordinateInt {
    int32_t column = 0;
    int32_t row = 0;

    constexpr CoordinateInt() = default;
    constexpr CoordinateInt(int32_t column, int32_t row) : column(column), row(row) {}

    constexpr bool equal(CoordinateInt other) const { return *this == other; }
    constexpr bool operator==(const CoordinateInt&) const = default;
    constexpr CoordinateInt operator+(CoordinateInt other) const { return {column + other.column, row + other.row}; }
    constexpr CoordinateInt operator-(CoordinateInt other) const { return {column - other.column, row - other.row}; }
    constexpr CoordinateInt operator-() const { return {-column, -row}; }
    constexpr CoordinateInt operator*(int32_t steps) const { return {column * steps, row * steps}; }
};

inline constexpr CoordinateInt kNoCell{-1, -1};

// "(column, row)", for error messages.
std::string toString(CoordinateInt cell);

// Floats that differ by less than this count as equal.
inline constexpr float kFloatTolerance = 0.00001f;

inline bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) < kFloatTolerance;
}

// The bit pattern, and 0 for both zeros.
int32_t hashOfFloat(float value);

// A point in board space, in world units.
struct MatchVec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr MatchVec2() = default;
    constexpr MatchVec2(float x, float y) : x(x), y(y) {}

    float X() const { return x; }
    float Y() const { return y; }

    void set(float xx, float yy) { *this = {xx, yy}; }
    void set(MatchVec2 v) { *this = v; }
    void add(MatchVec2 v) { *this = *this + v; }
    void subtract(MatchVec2 v) { *this = *this - v; }
    void negate() { *this = {-x, -y}; }
    void scale(float scalar) { *this = *this * scalar; }
    float distance(MatchVec2 v) const { return std::sqrt((v.x - x) * (v.x - x) + (v.y - y) * (v.y - y)); }

    bool Equals(MatchVec2 v) const { return *this == v; }
    int32_t GetHashCode() const { return hashOfFloat(x) ^ hashOfFloat(y); }

    bool operator==(const MatchVec2& v) const { return nearlyEqual(x, v.x) && nearlyEqual(y, v.y); }
    MatchVec2 operator+(MatchVec2 v) const { return {x + v.x, y + v.y}; }
    MatchVec2 operator-(MatchVec2 v) const { return {x - v.x, y - v.y}; }
    MatchVec2 operator*(float scalar) const { return {x * scalar, y * scalar}; }
    MatchVec2 operator/(float scalar) const { return {x / scalar, y / scalar}; }
    friend MatchVec2 operator*(float scalar, MatchVec2 v) { return v * scalar; }
};

struct MatchDefine {
    // Published for scripts and tools; no rule depends on these three.
    static constexpr int32_t MachineRunLimitStep = 60;
    static constexpr int32_t BaseTinctPiecesType = 6;
    static constexpr int32_t NumPiecesType = 7;

    static constexpr CoordinateInt CoorDirection_Top{0, 1};
    static constexpr CoordinateInt CoorDirection_Bottom{0, -1};
    static constexpr CoordinateInt CoorDirection_Left{-1, 0};
    static constexpr CoordinateInt CoorDirection_Right{1, 0};
    static constexpr CoordinateInt CoorDirection_TopLeft{-1, 1};
    static constexpr CoordinateInt CoorDirection_TopRight{1, 1};
    static constexpr CoordinateInt CoorDirection_BottomLeft{-1, -1};
    static constexpr CoordinateInt CoorDirection_BottomRight{1, -1};

    // Neighbour scans walk these in order, and the order decides seeded games. Scripts may assign them.
    // Top, bottom, left, right:
    static std::vector<CoordinateInt> FourCoorDirectionList;
    // The same four, then top left, top right, bottom left, bottom right:
    static std::vector<CoordinateInt> EightCoorDirectionList;

    // For scripts. The engine's colour order is MatchDataPool::NormalPiecesTypeOrder.
    std::vector<PiecesType> NormalPiecesTypeOrder;
};

}  // namespace MatchThree
