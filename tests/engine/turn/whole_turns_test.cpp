// Plays seeded automatic games on plain boards and holds every frame's chains, every turn's falls and every settled
// board's possible moves to the model of the rules, which knows nothing of how the engine finds them.
#include <functional>
#include <map>
#include <set>

#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"
#include "tests/engine/fixtures/battle.h"
#include "tests/engine/turn/whole_turn_model.h"
#include "tools/sim/player.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using turn_model::Board;
using turn_model::Chain;

// Read from the configuration at each call, so a test that changes a setting changes the model's
// rules with it. Squares and taps are on only at the value 2.
turn_model::Rules ShippedRules() {
    return {.squares = MatchConfig::Cof_MatchSquare == 2,
            .waitForDrops = MatchConfig::Cof_NormalMatchWaitDrop,
            .tapSpecials = MatchConfig::Cof_EffectWithColor == 2};
}

// Any type not named here becomes Horizontal, so an unexpected one shows up as a wrong shape
// unless the model also finds a row there.
turn_model::Shape ShapeOf(ChainType type) {
    switch (type) {
        case ChainType_Square: return turn_model::Shape::Square;
        case ChainType_Vertical: return turn_model::Shape::Vertical;
        case ChainType_T: return turn_model::Shape::T;
        case ChainType_TLine: return turn_model::Shape::TLine;
        default: return turn_model::Shape::Horizontal;
    }
}

// The board as the next frame's match step will see it: nothing that runs before that step in the frame makes a piece
// of a plain board match, fall or stop.
struct Snapshot {
    // Copies plain values out of the pool, so a snapshot taken before a frame can still be
    // compared after the engine has moved or removed its pieces.
    explicit Snapshot(const MatchDataPool& pool) : board(pool._chessBoard.columns(), pool._chessBoard.rows()) {
        for (int column = 0; column < board.columns; ++column) {
            for (int row = 0; row < board.rows; ++row) {
                const Pieces* piece = pool._chessBoard(column, row);
                if (!piece) continue;
                // The four conditions are folded into the one flag that the model knows; a piece
                // that fails any of them takes part in no run.
                const bool idle = piece->MatchState == MatchState_None && !piece->BeInCombining &&
                                  !piece->BeInSwapping && piece->NormalMatchEnable;
                board.at({column, row}) = turn_model::Piece{.id = piece->ObjUUID(),
                                                            .colour = piece->PiecesType,
                                                            .effect = piece->EffectType(),
                                                            .idle = idle,
                                                            .dropping = piece->DropState == DropState_Dropping,
                                                            .combineFirst = piece->CombineFirst};
            }
        }
    }

    // Null when the piece is not on this board, which is how the checks below tell that it has
    // gone.
    const turn_model::Piece* find(uint64_t id) const {
        for (const auto& piece : board.cells) {
            if (piece && piece->id == id) return &*piece;
        }
        return nullptr;
    }

    Board board;
};

// A chain as the engine reported it, with the id of the piece that becomes its special, or 0 when
// it names none.
struct EngineChain {
    Chain chain;
    uint64_t special = 0;
};

// Gathers what the engine announces while the game runs. Chains pile up until PlayFrame clears
// them, and the flags stay set until PlayTurn resets them before the next move.
class TurnWatcher : private MsgDispatchDelegate {
public:
    // The dispatcher is given this object's own address, so the destructor has to take it back.
    TurnWatcher() { MsgDispatch::getInstance().registMsgReceive(this); }
    ~TurnWatcher() override { MsgDispatch::getInstance().removeMsgReceive(this); }

    std::vector<EngineChain> chains;
    bool turnOver = false;
    bool shuffled = false;
    bool swappedBack = false;

private:
    void receiveMsg(MsgDispatchType type, const MsgBase& message) override {
        if (type == Msg_IntoNextTurn) turnOver = true;
        if (type == Msg_Shuffle) shuffled = true;
        if (type == Msg_SwapPieces && message.as<MsgSwapPieces>().swapBack) swappedBack = true;
        if (type != Msg_NormalMatchChain) return;
        // Ids and cells are copied while the message is being handled, since the pieces may move
        // or go before the frame is over. The engine's order is kept, because PlayFrame compares
        // the order of chains and of their pieces too.
        for (const MatchChain& found : *message.as<MsgPiecesNormalMatch>().normalMatchList) {
            EngineChain& copy = chains.emplace_back();
            copy.chain.shape = ShapeOf(found.ChainType);
            copy.chain.colour = found.ChainPiecesType;
            for (const Pieces* piece : found.getPiecesList())
                copy.chain.pieces.emplace_back(piece->ObjUUID(), piece->cell());
            if (found.CombineEffectPieces) copy.special = found.CombineEffectPieces->ObjUUID();
        }
    }
};

std::string Describe(const std::vector<Chain>& chains) {
    std::string text;
    for (const Chain& chain : chains) text += "\n  " + turn_model::ToString(chain);
    return text.empty() ? "\n  none" : text;
}

std::string Drawing(const Board& board) {
    std::string text;
    // Row 0 is the bottom of the board, so the rows are written from the top down.
    for (int row = board.rows - 1; row >= 0; --row) {
        text += "\n  ";
        for (int column = 0; column < board.columns; ++column) {
            const auto& piece = board.at({column, row});
            text += !piece ? '_' : Symbol(piece->colour, piece->effect);
            text += !piece || piece->idle ? ' ' : piece->dropping ? 'v' : '*';
        }
    }
    return text;
}

// One game, turn by turn; the first disagreement with the model ends it.
class ModelledGame {
public:
    // The members are set up in the order of their declaration: the level is loaded first, then
    // the number of colours is read, and the watcher registers last, so it hears nothing of the
    // loading.
    ModelledGame(const Level& level, uint64_t seed)
        : seed_(seed), director_(sim::LoadBattle(level.Text(), seed)), colours_(MatchDataPool::S_TotalColor) {}
    // Runs whether the game came to its end or a fault cut it short, and while the watcher is
    // still registered.
    ~ModelledGame() { director_.exitGame(); }

    // Empty when the engine kept to the model throughout.
    std::string Play() {
        director_.gameStart();
        // The opening of the game is stepped through like a turn, so its frames are held to the
        // model as well.
        if (!Finish()) return fault_;
        // Each round checks the settled board first and then plays one move from it. The game is
        // over when the state becomes None, which is no fault.
        while (director_.MatchState() != GameState_None) {
            if (!CheckSettled()) return fault_;
            if (!PlayTurn()) return fault_;
            ++turn_;
        }
        return {};
    }

    // Counts only the frames whose chains were compared, so the test can tell that the model had
    // something to judge.
    int modelledFrames() const { return modelledFrames_; }

private:
    // Gives false so that a check can report and leave in one statement; Play then hands out the
    // text kept in `fault_`.
    bool Fail(const std::string& what) {
        fault_ = "seed " + std::to_string(seed_) + ", turn " + std::to_string(turn_) + ": " + what;
        return false;
    }

    // Steps until the turn is over; false when a frame breaks the model.
    bool Finish() {
        // The end of the game also ends the wait, as no further turn need be announced then.
        for (int frames = 0; !watcher_.turnOver && director_.MatchState() != GameState_None; ++frames) {
            if (frames == sim::kMaxFramesInTurn) return Fail("the turn does not end");
            if (!PlayFrame()) return false;
        }
        return true;
    }

    bool PlayFrame() {
        // Chains are sought only in a frame that begins in the matching phase.
        const bool matching = director_.MatchState() == GameState_Matching;
        Snapshot before(director_.level());
        // Done in every frame, matching or not, so that pieces which come in and go again within
        // one turn are known to CheckFalls.
        Remember(before);
        // What is left after the loop below is then the chains of this frame alone.
        watcher_.chains.clear();
        director_.matchGameLoop(sim::kFrameTime);
        if (!matching) return true;
        const Snapshot after(director_.level());

        // A special move fires before the frame's chains are sought, which the model does not follow.
        if (awaitingFire_) {
            // The move counts as fired once a piece that was idle before the frame is gone or busy
            // after it. That frame is passed over too, and comparison starts again with the next
            // matching frame.
            awaitingFire_ = !std::ranges::any_of(before.board.cells, [&](const auto& piece) {
                const turn_model::Piece* now = piece ? after.find(piece->id) : nullptr;
                return piece && piece->idle && (!now || !now->idle);
            });
            return true;
        }
        ++modelledFrames_;
        const std::vector<Chain> expected = turn_model::EnabledChains(before.board, ShippedRules());
        std::vector<Chain> found;
        for (const EngineChain& chain : watcher_.chains) found.push_back(chain.chain);
        // The order of the pieces counts as well as the set of them, so the model has to merge
        // runs in the same order as the engine.
        const auto same = [](const Chain& a, const Chain& b) {
            return a.shape == b.shape && a.colour == b.colour && a.pieces == b.pieces;
        };
        if (!std::ranges::equal(expected, found, same)) {
            return Fail("the model resolves" + Describe(expected) + "\nthe engine" + Describe(found) +
                        "\non the board" + Drawing(before.board));
        }
        // Both lists have just been found equal, so one index serves for the model's chain and the
        // engine's special.
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!CheckSpecial(expected[i], watcher_.chains[i].special, before, after)) return false;
        }
        return true;
    }

    // Pieces come in with ever larger ids.
    void Remember(const Snapshot& snapshot) {
        // Taken once before the loop, so several new pieces of one frame are all added, in
        // whatever order they lie on the board.
        const uint64_t newest = seen_.empty() ? 0 : *seen_.rbegin();
        for (const auto& piece : snapshot.board.cells) {
            if (piece && piece->id > newest) seen_.insert(piece->id);
        }
    }

    // Checks the special that the engine made of one chain, and notes on the way what the checks
    // at the end of the turn need: the pieces that should go, the specials made, and whether a
    // piece with an effect was caught up in a chain.
    bool CheckSpecial(const Chain& chain, uint64_t made, const Snapshot& before, const Snapshot& after) {
        const PiecesEffectType special = turn_model::SpecialOf(chain);
        const std::vector<uint64_t> candidates = turn_model::SpecialCandidates(chain, before.board);
        for (const auto& [id, cell] : chain.pieces) {
            // The piece that becomes the special stays on the board. A line of four that makes one
            // therefore adds three ids here; if the special is matched later in the turn, that
            // chain adds its id then.
            if (id != made) chained_.insert(id);
            // A special in a chain goes off, which the model does not follow.
            if (before.find(id)->effect != PiecesEffect_None) specialMatched_ = true;
        }
        // A plain line of three, or a chain with no piece free to change, must leave the engine
        // with no special at all.
        if (special == PiecesEffect_None || candidates.empty()) {
            if (made == 0) return true;
            return Fail("the chain " + turn_model::ToString(chain) + " makes a special of piece " +
                        std::to_string(made));
        }
        // The model does not fix which candidate is taken, so any of them will do. When a moved
        // piece leads the choice, the list holds that one alone. An engine that made nothing fails
        // here as well, with 0.
        if (!std::ranges::count(candidates, made)) {
            return Fail("the chain " + turn_model::ToString(chain) + " makes its special of piece " +
                        std::to_string(made) + ", which may not be");
        }
        // The effect has to be on the piece by the end of the same frame in which its chain was
        // found.
        const turn_model::Piece* piece = after.find(made);
        if (!piece || piece->effect != special) {
            return Fail("piece " + std::to_string(made) + " of " + turn_model::ToString(chain) + " is not made " +
                        std::to_string(special));
        }
        madeSpecials_[made] = special;
        return true;
    }

    // A settled board holds no match, and the engine lists the moves that the model finds.
    bool CheckSettled() {
        const Snapshot now(director_.level());
        // Chains with pieces still falling are left out of this list when the rules wait for
        // drops.
        const std::vector<Chain> ready = turn_model::EnabledChains(now.board, ShippedRules());
        if (!ready.empty()) return Fail("a settled board holds" + Describe(ready) + Drawing(now.board));

        const std::vector<turn_model::Move> expected = turn_model::PossibleMoves(now.board, ShippedRules());
        std::vector<turn_model::Move> listed;
        for (const MatchSwap& swap : director_.getAllSwapEnableData()) {
            // A tap is written with the same cell twice, as the model writes it.
            listed.push_back({swap.PiecesA->cell(), (swap.clickMatch ? swap.PiecesA : swap.PiecesB)->cell()});
        }
        // The lists must agree in order as well as content, and the engine's quick answer to
        // whether a move exists must agree with the model's list.
        if (expected != listed || director_.getMatchControl().isExistCouldSwaps() != !expected.empty()) {
            std::string text = "the model's moves:";
            for (const auto& move : expected) text += " " + turn_model::ToString(move);
            text += "\nthe engine's:";
            for (const auto& move : listed) text += " " + turn_model::ToString(move);
            return Fail(text + Drawing(now.board));
        }
        return true;
    }

    bool PlayTurn() {
        // Taken before the move starts, since it is the board from which the turn's falls are
        // measured.
        Snapshot start(director_.level());
        const std::optional<sim::Move> move = sim::ChooseMove(director_);
        if (!move) return Fail("no move on a settled board");
        const auto& first = start.board.at(move->from);
        const auto& second = start.board.at(move->to);
        // Neither a tap nor a swap that involves an effect is plain. Such turns skip the strict
        // checks on removed and changed pieces, but their falls are still compared.
        const bool plain =
            move->from != move->to && first->effect == PiecesEffect_None && second->effect == PiecesEffect_None;
        // The exchange is made in the snapshot too, because the pieces fall from where the swap
        // put them. `first` and `second` refer to cells, so after this line they show each other's
        // pieces.
        if (move->from != move->to) std::swap(start.board.at(move->from), start.board.at(move->to));

        // Reset before the move starts, so that nothing announced while it starts is lost.
        watcher_.turnOver = watcher_.shuffled = watcher_.swappedBack = false;
        // Begins again with the pieces on the board now; Remember adds those that come in during
        // the turn.
        seen_.clear();
        for (const auto& piece : start.board.cells) {
            if (piece) seen_.insert(piece->id);
        }
        chained_.clear();
        madeSpecials_.clear();
        specialMatched_ = false;
        // A move with a special, or a tap, has to fire before frames can be compared again.
        awaitingFire_ = !plain;
        if (!sim::StartMove(director_, *move))
            return Fail("the engine refuses " + turn_model::ToString({move->from, move->to}));
        if (!Finish()) return false;
        // The move comes from a settled board whose list has just been agreed with the model, so
        // it must not be undone.
        if (watcher_.swappedBack) return Fail("a listed move is swapped back");
        // At the end of the game there is no settled board to compare, and a shuffle moves pieces
        // in ways that no fall explains.
        if (director_.MatchState() == GameState_None || watcher_.shuffled) return true;
        // A special caught in a chain removes pieces beyond the chain, so from then on the turn no
        // longer counts as plain.
        return CheckFalls(start, plain && !specialMatched_);
    }

    bool CheckFalls(const Snapshot& start, bool plain) {
        const Snapshot end(director_.level());
        std::set<uint64_t> removed;
        // Also covers pieces that came in and went again within the turn, which stand on neither
        // the first nor the last board.
        for (uint64_t id : seen_) {
            if (!end.find(id)) removed.insert(id);
        }
        // Compares the sets and not just their sizes, so a chained piece that stayed on the board
        // is found as well as one that went without a chain.
        if (plain && removed != chained_) {
            return Fail("a plain turn removes " + std::to_string(removed.size()) + " pieces, its chains " +
                        std::to_string(chained_.size()));
        }
        if (const std::string fault = turn_model::CompareFalls(start.board, removed, end.board); !fault.empty()) {
            return Fail(fault + Drawing(start.board) + "\nbecomes" + Drawing(end.board));
        }
        // Effects and colours can be foretold only in a plain turn; otherwise the falls are all
        // that is checked.
        return !plain || CheckPieces(start, end);
    }

    // Nothing but a chain changes a piece in a plain turn, and new pieces come in plain.
    bool CheckPieces(const Snapshot& start, const Snapshot& end) {
        for (const auto& piece : end.board.cells) {
            if (!piece) continue;
            const turn_model::Piece* was = start.find(piece->id);
            const auto special = madeSpecials_.find(piece->id);
            // A piece made special in this turn must show that special, an older piece the effect
            // it started with, and a newcomer none.
            const PiecesEffectType effect = special != madeSpecials_.end() ? special->second
                                            : was                          ? was->effect
                                                                           : PiecesEffect_None;
            // Older pieces must keep their colour; one that became a special is exempt.
            const bool colourKept = special != madeSpecials_.end() || !was || was->colour == piece->colour;
            // Newcomers take their colours from the first `colours_` of the list: with 5 colours,
            // from A up to A + 4.
            const bool newColour = was || special != madeSpecials_.end() ||
                                   (piece->colour >= PiecesType_A && piece->colour < PiecesType_A + colours_);
            if (piece->effect != effect || !colourKept || !newColour) {
                return Fail("piece " + std::to_string(piece->id) + " has changed" + Drawing(end.board));
            }
        }
        return true;
    }

    uint64_t seed_;
    GameDirector& director_;
    int colours_;
    TurnWatcher watcher_;
    int turn_ = 0;
    int modelledFrames_ = 0;
    // Set when a turn starts with a tap or a special; until the move fires, matching frames are
    // played but not compared.
    bool awaitingFire_ = false;
    bool specialMatched_ = false;
    // The ids met since the turn began, on its first board or coming in later.
    std::set<uint64_t> seen_;
    // The ids that the turn's chains should take off the board, without the pieces turned into
    // specials.
    std::set<uint64_t> chained_;
    // The latest special that the turn made of each piece, by id.
    std::map<uint64_t, PiecesEffectType> madeSpecials_;
    std::string fault_;
};

// The four corners cut away, so that every column still fills from its own top.
Level CutCorners(int side) {
    Picture picture(side, std::string(side, '.'));
    for (int i : {0, 1}) {
        for (int j : {0, 1}) {
            // Each pass marks one cell in all four corners at once. With side 9, i = 0 and j = 1
            // give (0,1), (0,7), (8,1) and (8,7); the four passes close 16 of the 81 cells.
            picture[i][j] = picture[i][side - 1 - j] = picture[side - 1 - i][j] = picture[side - 1 - i][side - 1 - j] =
                '#';
        }
    }
    return Level(picture);
}

// Seeded games of one kind of board, each in a test of its own so that they can run side by side.
struct Games {
    const char* name;
    std::function<Level()> level;
    int games;
    // Changes settings before the games begin; a kind of board that gives none keeps them as they
    // are.
    std::function<void()> tune = [] {};
};

class WholeTurns : public testing::TestWithParam<Games> {
protected:
    // The fixture is built before the test body runs, so the settings made by tune() come after
    // this reset and are not lost to it.
    WholeTurns() { ResetEngine(); }
};

TEST_P(WholeTurns, SeededGamesKeepToTheModel) {
    // Called before the level is made and before any game, since the model reads its rules from
    // these settings as it goes.
    GetParam().tune();
    const Level level = GetParam().level();
    int frames = 0;
    // Seeds run from 1 up to the number of games. The first game that fails ends the test, and its
    // text names the seed, so that game can be played again alone.
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(GetParam().games); ++seed) {
        ModelledGame game(level, seed);
        ASSERT_EQ(game.Play(), "");
        frames += game.modelledFrames();
    }
    // The model must have had frames to look at.
    EXPECT_GT(frames, GetParam().games * 100);
}

Level Plain(int side) {
    return Level::Random(side, side).Moves(15);
}

// Each row becomes a test of its own. A board with 60 games must bring more than 6000 compared
// frames, so a change in the number of games moves that bound too.
const Games kGames[] = {
    {"FiveColours", [] { return Plain(9); }, 200},
    {"FourColours", [] { return Plain(9).Colours(4); }, 60},
    {"Large", [] { return Plain(13).Moves(10); }, 30},
    {"WithoutCorners", [] { return CutCorners(9).Moves(15); }, 60},
    // Runs out of moves often enough to shuffle.
    {"Crowded", [] { return Plain(6).Colours(6); }, 200},
    {"FirstDropModel", [] { return Plain(9); }, 60, [] { MatchConfig::Cof_DropModel = 1; }},
    {"FirstRules", [] { return Plain(9); }, 60,
     [] {
         // With both of the settings below at 1, the model neither looks for squares nor lists
         // taps.
         MatchConfig::Cof_DropModel = 1;
         MatchConfig::Cof_EffectWithColor = 1;
         MatchConfig::Cof_MatchSquare = 1;
     }},
    {"MatchingWhileFalling", [] { return Plain(9); }, 60,
     [] {
         // The model then leaves falling pieces out of its runs altogether, instead of counting
         // them and holding their chain back.
         MatchConfig::Cof_NormalMatchWaitDrop = false;
         MatchConfig::Cof_NeedCombineProcess = false;
     }},
};

// The names become part of the test names, so they must differ from each other and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Boards, WholeTurns, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<Games>& info) { return info.param.name; });

}  // namespace
}  // namespace MatchThree
