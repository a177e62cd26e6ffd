// Plays whole games without a screen: the loop behind trefoil-sim, soak runs and benchmarks.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "tools/sim/digest.h"
#include "tools/sim/invariants.h"

namespace sim {

inline constexpr float kFrameTime = 1.0f / 60.0f;
// A turn longer than this is a fault. The end sequence after the last turn has the same limit of its own.
inline constexpr int kMaxFramesInTurn = 20000;

// A swap; or a tap, when both cells are the same.
struct Move {
    MatchThree::CoordinateInt from;
    MatchThree::CoordinateInt to;
};

// Ends any running battle and loads the level into a new director, with both generators seeded.
MatchThree::GameDirector& LoadBattle(std::string_view levelText, uint64_t seed);
// The seeded automatic move. It asks for no hint: hints reorder the possible moves.
std::optional<Move> ChooseMove(MatchThree::GameDirector& director);
// False when the engine refuses it.
bool StartMove(MatchThree::GameDirector& director, Move move);
bool IsSwapShowing(const MatchThree::MatchDataPool& pool);

struct GameOptions {
    uint64_t seed = 1;
    // A given move counts towards this even when it is blocked or swapped back.
    int maxMoves = std::numeric_limits<int>::max();
    // The first moves; the rest are automatic.
    std::vector<Move> moves;
    bool check = false;
    // Gets a JSON line for each message.
    std::ostream* trace = nullptr;
};

enum class Outcome { Won, Lost, Stopped };

struct GameReport {
    using Piece = std::pair<MatchThree::PiecesType, MatchThree::PiecesEffectType>;

    uint64_t seed = 0;
    Outcome result = Outcome::Stopped;
    int moves = 0;
    int score = 0;
    int stars = 0;
    int64_t frames = 0;
    uint64_t digest = 0;
    // Rows from the bottom.
    std::vector<std::vector<std::optional<Piece>>> board;

    std::string ToJson() const;
};

// A broken invariant, or a turn that does not end. The message names the seed and the move.
class EngineFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One game. The engine has one board, so there is one player at a time.
class Player : private MatchThree::MsgDispatchDelegate {
public:
    // Throws LevelError.
    Player(std::string_view levelText, GameOptions options);
    ~Player() override;

    // For set-up before Play, such as adding skills.
    MatchThree::GameDirector& director() const { return director_; }

    // Throws EngineFault, and std::invalid_argument for a given move whose cells are not neighbours on the board.
    GameReport Play();

private:
    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& message) override;
    void MakeMove();
    void FinishTurn();
    bool IsOver() const { return director_.MatchState() == MatchThree::GameState_None; }
    [[noreturn]] void Fail(const std::string& fault) const;

    GameOptions options_;
    MatchThree::GameDirector& director_;
    GameReport report_;
    Digest digest_;
    int movesMade_ = 0;
    bool turnOver_ = false;
    bool swappingBack_ = false;
    bool endSequenceBegun_ = false;
    bool inEndSequence_ = false;
};

}  // namespace sim
