// What a player sees of the game's window: screens it knows by a part of their picture, and the board by the
// colour of its pieces, all learned from the client drawn headless.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

// Ahead of the X headers, whose macros None and Bool it cannot follow.
#include <gtest/gtest.h>

#include "platform/base/math.h"
#include "platform/host/screen.h"
#include "platform/render/picture.h"
#include "tests/e2e/x_window.h"
#include "tests/platform/fixtures/pictures.h"

namespace testing_support {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Distance(const Rgb& other) const {
        return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
    }
};

// The mean colour of a square around a point of the picture, from the bottom left.
inline Rgb MeanAround(const tf::Picture& picture, tf::Vec2 centre, float radius) {
    Rgb sum;
    int count = 0;
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y) {
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const tf::Color32 pixel = PixelAt(picture, tf::Vec2(x, y));
            sum = {sum.r + pixel.r, sum.g + pixel.g, sum.b + pixel.b};
            ++count;
        }
    }
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
}

// Part of the logical screen, as the client drew it headless.
struct Sight {
    tf::Picture picture;
    tf::Rect area;

    // Whether a grab of the window shows the same there, with the window's smaller scale and some motion allowed.
    bool IsIn(const tf::Picture& window) const {
        int alike = 0;
        ForEachPoint([&](tf::Vec2 point) {
            const Rgb expected = MeanAround(picture, point, 6);
            alike +=
                expected.Distance(MeanAround(window, XWindow::ToPicture(window.width, window.height, point), 2)) < 40;
        });
        return alike >= kSide * kSide * 4 / 5;
    }

    // Whether two grabs of the window look the same there, point for point: one that moves or pops in differs.
    bool IsStill(const tf::Picture& before, const tf::Picture& after) const {
        if (before.width != after.width || before.height != after.height) return false;
        bool still = true;
        ForEachPoint([&](tf::Vec2 point) {
            const tf::Vec2 at = XWindow::ToPicture(after.width, after.height, point);
            still = still && MeanAround(before, at, 2).Distance(MeanAround(after, at, 2)) < 8;
        });
        return still;
    }

private:
    static constexpr int kSide = 6;

    void ForEachPoint(const std::function<void(tf::Vec2)>& use) const {
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                use({area.x + area.width * (i + 0.5f) / kSide, area.y + area.height * (j + 0.5f) / kSide});
            }
        }
    }
};

// What a player learns of the game by looking at it: where things are, and what they look like. The client learns it
// here running headless in this process, on the same content and logical screen as the window's.
struct Guide {
    // turn: the battle's panel while it waits for a move, which offers the pause there.
    Sight town, lockedList, openList, offer, turn, outOfMoves, result, settings;
    tf::Vec2 townPlay{}, level1{}, listBack{}, moreMoves{}, offerPlay{}, playOn{}, resultClose{}, quit{};
    int columns = 0, rows = 0;
    std::vector<tf::Vec2> cells;  // column by column
    std::map<int, Rgb> pieces;
    float cellRadius = 0;

    tf::Vec2 Cell(int column, int row) const { return cells[column * rows + row]; }
};

// The board as a grabbed window shows it: each cell's piece type, or 0 where none is recognised.
using Board = std::vector<int>;

inline Board Read(const Guide& guide, const tf::Picture& window) {
    constexpr float kFarthest = 45;
    const float scale = tf::Letterbox(window.width, window.height).width / tf::Screen::Size().x;
    Board board;
    for (const tf::Vec2 cell : guide.cells) {
        const Rgb found = MeanAround(window, XWindow::ToPicture(window.width, window.height, cell),
                                     std::max(1.0f, guide.cellRadius * scale));
        int best = 0;
        float nearest = kFarthest;
        for (const auto& [type, colour] : guide.pieces) {
            if (colour.Distance(found) < nearest) best = type, nearest = colour.Distance(found);
        }
        board.push_back(best);
    }
    return board;
}

}  // namespace testing_support
