// What a player sees of the game's window: screens it knows by a part of their picture, and the board by the
// colour of its pieces, all learned from the client drawn headless.
#pragma once

#include <algorithm>
#include <cmath>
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
        constexpr int kSide = 6;
        int alike = 0;
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                const tf::Vec2 point(area.x + area.width * (i + 0.5f) / kSide,
                                     area.y + area.height * (j + 0.5f) / kSide);
                const Rgb expected = MeanAround(picture, point, 6);
                const Rgb found = MeanAround(window, XWindow::ToPicture(window.width, window.height, point), 2);
                alike += expected.Distance(found) < 40;
            }
        }
        return alike >= kSide * kSide * 4 / 5;
    }
};

// What a player learns of the game by looking at it: where things are, and what they look like. The client learns it
// here running headless in this process, on the same content and logical screen as the window's.
struct Guide {
    Sight town, lockedList, openList, offer, outOfMoves, result, settings;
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
