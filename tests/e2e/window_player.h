// A player of the window who sees it as a person would, and plays with the mouse from what it sees.
#pragma once

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/board/enums/element_enums.h"
#include "platform/render/picture.h"
#include "tests/e2e/window_sight.h"
#include "tests/e2e/x_window.h"
#include "tests/support/folders.h"

namespace testing_support {

// Whether two boards differ by more than a misread cell or two: a swap that matches changes at least three.
inline bool Moved(const Board& board, const Board& before) {
    if (board.size() != before.size()) return true;
    int differing = 0;
    for (size_t cell = 0; cell < board.size(); ++cell) differing += board[cell] != before[cell];
    return differing > 2;
}

struct Swap {
    int column = 0, row = 0, toColumn = 0, toRow = 0;
    auto operator<=>(const Swap&) const = default;
};

// How much a swap clears: the length of each line it makes, and much more for pieces of the colour that the first
// level asks for, A.
inline int Gain(const Guide& guide, Board board, const Swap& swap) {
    const auto at = [&](int column, int row) -> int& { return board[column * guide.rows + row]; };
    std::swap(at(swap.column, swap.row), at(swap.toColumn, swap.toRow));
    int gain = 0;
    for (const auto& [column, row] : {std::pair(swap.column, swap.row), std::pair(swap.toColumn, swap.toRow)}) {
        const int type = at(column, row);
        if (type == 0) continue;
        for (const auto& [dc, dr] : {std::pair(1, 0), std::pair(0, 1)}) {
            int length = 1;
            for (int sign : {-1, 1}) {
                for (int c = column + sign * dc, r = row + sign * dr;
                     c >= 0 && r >= 0 && c < guide.columns && r < guide.rows && at(c, r) == type;
                     c += sign * dc, r += sign * dr) {
                    ++length;
                }
            }
            if (length >= 3) gain += length * (type == MatchThree::PiecesType_A ? 10 : 1);
        }
    }
    return gain;
}

// The swap that clears most by the board as read. Without one, any other swap of two pieces that differ, for a board
// misread in a cell or holding a special may show no line where the game has one.
inline std::optional<Swap> BestSwap(const Guide& guide, const Board& board, const std::set<Swap>& tried) {
    std::optional<Swap> best;
    std::optional<Swap> other;
    int most = 0;
    for (int column = 0; column < guide.columns; ++column) {
        for (int row = 0; row < guide.rows; ++row) {
            for (const Swap swap : {Swap{column, row, column + 1, row}, Swap{column, row, column, row + 1}}) {
                if (swap.toColumn >= guide.columns || swap.toRow >= guide.rows || tried.contains(swap)) continue;
                const int gain = Gain(guide, board, swap);
                if (gain > most) best = swap, most = gain;
                const int from = board[swap.column * guide.rows + swap.row];
                const int to = board[swap.toColumn * guide.rows + swap.toRow];
                if (!other && from != to) other = swap;
            }
        }
    }
    return best ? best : other;
}

class Player {
public:
    Player(const Guide& guide, const XWindow& window) : guide_(guide), window_(window) {}

    // Grabs the window until it shows the sight, for at most so many seconds.
    bool See(const Sight& sight, float seconds = 30) {
        for (float waited = 0; waited < seconds; waited += 0.2f) {
            if (sight.IsIn(Grab())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // Grabs the window until it no longer shows the sight, for at most so many seconds.
    bool Lose(const Sight& sight, float seconds) {
        for (float waited = 0; waited < seconds; waited += 0.2f) {
            if (!sight.IsIn(Grab())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // Grabs the window until it shows the sight come to rest, for at most so many seconds: a dialog takes clicks while
    // it still pops in, where its buttons are not yet.
    bool SeeAtRest(const Sight& sight, float seconds = 30) {
        tf::Picture before;
        for (float waited = 0; waited < seconds; waited += 0.2f) {
            tf::Picture picture = Grab();
            if (sight.IsIn(picture) && sight.IsStill(before, picture)) return true;
            before = std::move(picture);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // Clicks until the screen no longer shows `here`: a click on a dialog that still pops up can miss its button.
    bool Leave(const Sight& here, tf::Vec2 point) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            window_.Click(point);
            if (Lose(here, 10)) return true;
        }
        return false;
    }

    // Waits for the screen to show `here` and come to rest, clicks, and waits for `there`. Clicks again, for a player
    // who clicks while a screen still fades in is not heard.
    bool Go(const Sight& here, tf::Vec2 point, const Sight& there) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!SeeAtRest(here)) return false;
            window_.Click(point);
            if (See(there, 10)) return true;
        }
        return false;
    }

    // Plays the level from its offer until it is won, trying again as often as it is lost, for at most so many
    // seconds. A loss shows the same result, which closes onto the levels with the next one still locked.
    bool WinTheLevel(float seconds) {
        const auto started = std::chrono::steady_clock::now();
        const auto left = [&] {
            return seconds - std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
        };
        while (left() > 0) {
            if (!PlayToTheResult(left())) return false;
            for (int attempt = 0; attempt < 3; ++attempt) {
                if (!SeeAtRest(guide_.result, 10)) break;
                window_.Click(guide_.resultClose);
                if (See(guide_.openList, 10)) return true;
                if (guide_.lockedList.IsIn(last_)) break;
            }
            ++losses;
            if (!Go(guide_.lockedList, guide_.level1, guide_.offer) || !Leave(guide_.offer, guide_.offerPlay)) {
                return false;
            }
        }
        return false;
    }

    // Plays until the result shows, choosing each move from what the board looks like.
    bool PlayToTheResult(float seconds) {
        // The swaps refused on the board at rest that they were tried on. A refused swap goes back through frames that
        // read differently, so only another board at rest makes them worth trying again: one that differs in more cells
        // than a sparkling special can misread.
        std::set<Swap> tried;
        Board triedOn;
        Board last;
        for (float waited = 0; waited < seconds;) {
            const tf::Picture picture = Grab();
            if (guide_.result.IsIn(picture)) return true;
            // A drag over a lost level's result can press its retry, which offers the level again.
            if (guide_.offer.IsIn(picture)) {
                if (SeeAtRest(guide_.offer, 10)) Leave(guide_.offer, guide_.offerPlay);
                waited += 1.0f;
                continue;
            }
            // Out of moves, a player who can pay for more plays on.
            if (guide_.outOfMoves.IsIn(picture)) {
                if (SeeAtRest(guide_.outOfMoves, 10)) Leave(guide_.outOfMoves, guide_.playOn);
                waited += 1.5f;
                continue;
            }
            // The game waits for a move only while its panel offers the pause. Once a level is won it offers the skip,
            // and the result comes in without a move, where a drag could press its buttons. A board read before is
            // no longer the board at rest.
            if (!guide_.turn.IsIn(picture)) {
                last.clear();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                waited += 0.3f;
                continue;
            }
            const Board board = Read(guide_, picture);
            // A board at rest looks the same twice running.
            const bool atRest = board == std::exchange(last, board);
            if (atRest && Moved(board, triedOn)) tried.clear(), triedOn = board;
            const std::optional<Swap> swap = atRest ? BestSwap(guide_, board, tried) : std::nullopt;
            // Every swap was refused: the board was misread, so try them all again.
            if (atRest && !swap) tried.clear();
            if (!swap) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                waited += 0.3f;
                continue;
            }
            window_.Drag(guide_.Cell(swap->column, swap->row), guide_.Cell(swap->toColumn, swap->toRow));
            ++moves;
            // A swap that does not match goes back: the board comes to the same rest, and this swap is not tried again.
            tried.insert(*swap);
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            waited += 1.0f;
        }
        return false;
    }

    // What the last picture grabbed shows, for a test that fails, after what the window showed every 20 seconds of
    // the last few minutes: a screen the guide knows, or the board as read. The last picture itself is kept in the
    // build folder.
    std::string Seen() const {
        const std::filesystem::path kept = BuildFolder() / "window_play_last.png";
        WriteFile(kept, tf::EncodePng(last_));
        std::string seen;
        for (const auto& [when, what] : earlier_) {
            seen += fmt::format("{:.0f} s before, {}; ", std::chrono::duration<float>(lastAt_ - when).count(), what);
        }
        return fmt::format("{}at last {} (the picture: {})", seen, Describe(last_), kept.string());
    }

    std::string Describe(const tf::Picture& picture) const {
        if (picture.width == 0) return "there is no window";
        const std::pair<const char*, const Sight*> screens[] = {
            {"the town", &guide_.town},
            {"the locked levels", &guide_.lockedList},
            {"the open levels", &guide_.openList},
            {"the level's offer", &guide_.offer},
            {"more moves offered", &guide_.outOfMoves},
            {"the result", &guide_.result},
            {"the settings", &guide_.settings},
        };
        for (const auto& [name, sight] : screens) {
            if (sight->IsIn(picture)) return fmt::format("the window shows {}", name);
        }
        const Board board = Read(guide_, picture);
        std::string rows = "the window shows no screen the player knows; its board reads, from the top,";
        for (int row = guide_.rows - 1; row >= 0; --row) {
            rows += ' ';
            for (int column = 0; column < guide_.columns; ++column) {
                const int type = board[column * guide_.rows + row];
                rows += type ? static_cast<char>('0' + type) : '.';
            }
        }
        return rows;
    }

    tf::Picture Grab() {
        tf::Picture picture = window_.Grab();
        last_ = picture;
        lastAt_ = std::chrono::steady_clock::now();
        if (earlier_.empty() || lastAt_ - earlier_.back().first >= std::chrono::seconds(20)) {
            earlier_.emplace_back(lastAt_, Describe(picture));
            if (earlier_.size() > 12) earlier_.pop_front();
        }
        if (const char* folder = std::getenv("TREFOIL_PICTURES")) {
            static int grabs = 0;
            WriteFile(std::filesystem::path(folder) / fmt::format("window_{:04}.png", ++grabs), tf::EncodePng(picture));
        }
        return picture;
    }

    int moves = 0;
    int losses = 0;

private:
    const Guide& guide_;
    const XWindow& window_;
    tf::Picture last_;
    std::chrono::steady_clock::time_point lastAt_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> earlier_;
};

}  // namespace testing_support
