/*
 * Plays one game by stepping the engine's director frame by frame. The constructor loads the level
 * and registers for messages, and Play then alternates FinishTurn, which runs frames until the
 * turn or the game is over, with MakeMove. They work through shared flags: MakeMove clears them,
 * and receiveMsg sets them as the engine reports. Messages enter the digest as they arrive, and
 * the board after each FinishTurn. The director is one shared instance, so loading a level ends
 * the game before it.
 */
#include "tools/sim/player.h"

#include <algorithm>
#include <ostream>

#include "engine/board/enums/enum_names.h"
#include "engine/board/messages.h"
#include "tools/sim/message_fields.h"

using namespace MatchThree;

namespace sim {
namespace {

std::vector<std::vector<std::optional<GameReport::Piece>>> BoardOf(const MatchDataPool& pool) {
    const auto& grid = pool._chessBoard;
    // The report is a list of rows, while the grid is asked by column first; empty cells stay
    // empty optionals.
    std::vector rows(grid.rows(), std::vector<std::optional<GameReport::Piece>>(grid.columns()));
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            if (const Pieces* piece = grid(column, row)) rows[row][column] = {piece->PiecesType, piece->EffectType()};
        }
    }
    return rows;
}

template <typename List, typename ToText>
std::string JsonArray(const List& list, ToText toText) {
    std::string text = "[";
    // A length above 1 means that something follows the bracket, so the first item gets no comma
    // and an empty list gives "[]".
    for (const auto& item : list) text += (text.size() > 1 ? "," : "") + toText(item);
    return text + "]";
}

void Trace(std::ostream& out, int64_t frame, const MsgBase& message) {
    out << "{\"frame\":" << frame << ",\"type\":\"" << enumName(message.MsgType) << '"';
    ForEachField(message, [&](const char* name, int64_t value) { out << ",\"" << name << "\":" << value; });
    out << "}\n";
}

}  // namespace

GameDirector& LoadBattle(std::string_view levelText, uint64_t seed) {
    // The order matters: the previous game is left first, and both seeds are set before the level
    // is loaded, so that anything random in the loading already follows them.
    if (GameDirector* previous = GameDirector::current()) previous->exitGame();
    GameDirector& director = GameDirector::getInstance();
    director.setChessBoardSeed(seed, true);
    director.setMoveAiSeed(seed);
    director.loadLevelData(levelText, {});
    return director;
}

std::optional<Move> ChooseMove(GameDirector& director) {
    const std::optional<MatchSwap> swap = director.randomSwapOnceAI();
    if (!swap) return std::nullopt;
    // A tap is written as a move from a cell to itself, which StartMove turns back into a tap.
    return Move{swap->PiecesA->cell(), (swap->clickMatch ? swap->PiecesA : swap->PiecesB)->cell()};
}

bool StartMove(GameDirector& director, Move move) {
    if (move.from == move.to) return director.tryClickEffectPiecesMatch(move.from.column, move.from.row);
    return director.trySwapPieces(move.from.column, move.from.row, move.to.column, move.to.row);
}

bool IsSwapShowing(const MatchDataPool& pool) {
    return std::ranges::any_of(pool._chessBoard, [](const Pieces* piece) { return piece && piece->BeInSwapping; });
}

std::string GameReport::ToJson() const {
    // Indexed by the value of Outcome, so the texts must keep the order of that enum.
    constexpr const char* kOutcomes[] = {"won", "lost", "stopped"};
    const auto cellText = [](const std::optional<Piece>& piece) {
        return piece ? "[" + std::to_string(piece->first) + "," + std::to_string(piece->second) + "]" : "null";
    };
    const auto rowText = [&](const auto& row) { return JsonArray(row, cellText); };
    return "{\"seed\":" + std::to_string(seed) + ",\"result\":\"" + kOutcomes[static_cast<int>(result)] +
           "\",\"moves\":" + std::to_string(moves) + ",\"score\":" + std::to_string(score) +
           ",\"stars\":" + std::to_string(stars) + ",\"frames\":" + std::to_string(frames) + ",\"digest\":\"" +
           Digest::ToHex(digest) + "\",\"board\":" + JsonArray(board, rowText) + "}";
}

// `options` has been moved from by the time the level is loaded, hence options_.seed. This needs
// options_ to be declared ahead of director_.
Player::Player(std::string_view levelText, GameOptions options)
    : options_(std::move(options)), director_(LoadBattle(levelText, options_.seed)) {
    // Registered after loading, so messages sent while the level loads are in neither the digest
    // nor the trace.
    MsgDispatch::getInstance().registMsgReceive(this);
}

Player::~Player() {
    director_.exitGame();
}

GameReport Player::Play() {
    // Made before gameStart, so its sums and score are those of the freshly loaded level.
    InvariantCheck invariants(director_);
    director_.gameStart();
    // FinishTurn also runs before the first move, so the opening board is digested and checked
    // like any other.
    for (FinishTurn(); !IsOver(); FinishTurn()) {
        if (options_.check) {
            if (const std::string fault = invariants.AfterTurn(); !fault.empty()) Fail(fault);
        }
        // Tested after the check, so the last turn is checked too. A limit of 0 stops at the
        // opening board.
        if (movesMade_ >= options_.maxMoves) break;
        MakeMove();
    }

    report_.seed = options_.seed;
    report_.moves = director_.getMoveStep();
    report_.score = director_.getCurrentScore();
    report_.digest = digest_.Value();
    report_.board = BoardOf(director_.level());
    return report_;
}

void Player::MakeMove() {
    // Counted before the move is tried, so a fault in the first move is reported as move 1.
    const size_t index = movesMade_++;
    // Cleared before StartMove, because a message sent during that call may already set them.
    turnOver_ = false;
    swappingBack_ = false;
    // The given moves are used up first. With two of them, indices 0 and 1 are theirs, and index 2
    // is the first automatic move.
    if (index >= options_.moves.size()) {
        const std::optional<Move> move = ChooseMove(director_);
        if (!move || !StartMove(director_, *move)) Fail("the engine refuses a move that it has listed as possible");
        return;
    }

    const Move move = options_.moves[index];
    const bool onBoard = MatchDataPool::isValidColumnRow(move.from) && MatchDataPool::isValidColumnRow(move.to);
    // A tap has the same cell twice and needs no neighbour. Cells outside the board are caught
    // before the two are compared.
    if (!onBoard || (move.from != move.to && !MatchDataPool::checkTwoPosAdjacent(move.from, move.to))) {
        throw std::invalid_argument(toString(move.from) + " and " + toString(move.to) +
                                    " are not neighbours on this board");
    }
    // A refused move starts nothing that could end the turn, so it ends here. FinishTurn then runs
    // no frame and only digests the board again, and the move still counts towards the limit.
    if (!StartMove(director_, move)) turnOver_ = true;
}

void Player::FinishTurn() {
    // The state says nothing here: it is GameState_WaitSwap while a swap shows, too.
    for (int frames = 0; !turnOver_ && !IsOver(); ++frames) {
        // The end sequence is not part of the last turn: its count starts again.
        if (std::exchange(endSequenceBegun_, false)) {
            frames = 0;
            inEndSequence_ = true;
        }
        // Tested before the frame runs, so a turn may use exactly kMaxFramesInTurn frames and
        // fails when it needs one more.
        if (frames == kMaxFramesInTurn) {
            const std::string what = inEndSequence_ ? "the end sequence" : "the turn";
            Fail(what + " is not over after " + std::to_string(frames) + " frames");
        }
        // Counted before the loop runs, so messages from the first frame carry 1. Those sent while
        // a move is being started carry the number of the last frame run.
        ++report_.frames;
        director_.matchGameLoop(kFrameTime);
        // A swap that goes back ends its turn here, once no piece on the board is swapping any
        // longer.
        if (swappingBack_ && !IsSwapShowing(director_.level())) turnOver_ = true;
    }
    digest_.AddBoard(director_.level());
}

void Player::Fail(const std::string& fault) const {
    throw EngineFault("seed " + std::to_string(options_.seed) + ", move " + std::to_string(movesMade_) + ": " + fault);
}

void Player::receiveMsg(MsgDispatchType type, const MsgBase& message) {
    // Digested whether or not there is a trace, so --trace does not change the digest.
    digest_.AddMessage(report_.frames, message);
    if (options_.trace) Trace(*options_.trace, report_.frames, message);

    if (type == Msg_IntoNextTurn) {
        turnOver_ = true;
    } else if (type == Msg_AllComplete) {
        endSequenceBegun_ = true;
    } else if (type == Msg_SwapPieces) {
        // The latest swap message decides: one that does not go back clears the flag again.
        swappingBack_ = message.as<MsgSwapPieces>().swapBack;
    } else if (type == Msg_GameOver) {
        const auto& result = message.as<MsgGameOver>();
        report_.result = result.victory ? Outcome::Won : Outcome::Lost;
        report_.stars = result.getStar;
    }
}

}  // namespace sim
