/*
 * Plays a level from start to end or to a turn limit and returns the first fault as text. The dice
 * choose the battle's seed, the skills and what is done in each turn. Settle runs frames until the
 * board waits for a swap or the game is over, then the invariants are checked and a move, booster
 * or hint follows. A Recorder can pass messages and boards to a digest, so that two runs can be
 * compared.
 */
#include "tests/engine/soak/random_game.h"

#include "engine/board/messages/msg_dispatch.h"
#include "engine/board/pool/source_changes.h"
#include "engine/board/support/board_changes.h"
#include "tools/sim/player.h"

using namespace MatchThree;

namespace testing_support {
namespace {

// Takes the messages and the board after each frame into the digest, if there is one.
class Recorder : private MsgDispatchDelegate {
public:
    // The digest belongs to the caller and must outlive the recorder. Without one the recorder
    // does not register and just counts frames.
    explicit Recorder(sim::Digest* digest) : digest_(digest) {
        if (digest_) MsgDispatch::getInstance().registMsgReceive(this);
    }

    void FrameEnded(const MatchDataPool& pool) {
        ++frame_;
        if (digest_) digest_->AddBoard(pool);
    }

private:
    // Messages carry the number of frames already finished, so those sent before the first frame
    // ends have number 0.
    void receiveMsg(MsgDispatchType /*type*/, const MsgBase& message) override {
        if (digest_) digest_->AddMessage(frame_, message);
    }

    sim::Digest* digest_;
    int64_t frame_ = 0;
};

void AddSkills(GameDirector& director, Dice& dice, Mix mix) {
    for (int count = dice.Between(0, 2); count > 0; --count) {
        const auto skill = static_cast<SkillTypeEnum>(dice.Between(SkillType_Create_Vine, SkillType_Swap_Collection));
        const int everyMoves = dice.Between(1, 3);
        const int targets = dice.Between(1, 3);
        director.increaseSkill(skill, everyMoves, targets, {std::to_string(dice.Between(0, 3))});
    }
    if (dice.Percent(20)) {
        const int skill = dice.Between(SkillType_Create_HorVerEffect, SkillType_Create_FishEffect);
        director.increaseSkill(static_cast<SkillTypeEnum>(skill), PiecesType_B, 8, {});
    }
    // The older mix stops before the fork. The fork has its own sequence, so the choices below do
    // not shift the later draws from dice.
    if (mix == Mix::First) return;
    // Any colour, any count.
    Dice more = dice.Fork();
    for (int count = more.Percent(25) ? more.Between(1, 2) : 0; count > 0; --count) {
        const auto skill =
            static_cast<SkillTypeEnum>(more.Between(SkillType_Create_HorVerEffect, SkillType_Create_FishEffect));
        const auto colour = static_cast<PiecesType>(more.Between(PiecesType_A, PiecesType_F));
        director.increaseSkill(skill, colour, more.Between(1, 12), {});
    }
}

// The cell may be off the board.
void UseBoosterOrHint(GameDirector& director, Dice& dice) {
    const int column = dice.Between(-1, director.level()._chessBoard.columns());
    const int row = dice.Between(-1, director.level()._chessBoard.rows());
    // Built before the choice, even if the case does not use it, so a call takes four numbers from
    // the dice whichever case follows.
    GameDirector::EffectCounts specials{{static_cast<PiecesEffectType>(dice.Between(1, 5)), 3}};
    switch (dice.Between(0, 10)) {
        case 0: director.useHammerItem(column, row); break;
        case 1: director.useCrossMatchItem(column, row); break;
        case 2: director.useBombPropAtColumnRow(column, row); break;
        case 3: director.useRandomMatchProp(); break;
        case 4: director.useShuffleItem(); break;
        case 5: director.useForceSwapItem(column, row, column + 1, row); break;
        case 6: director.randomChangeToEffectPieces(specials, {}); break;
        case 7: director.useDoubleFishProp(); break;
        case 8: director.getSwapMatchInfoMsg(); break;
        case 9: director.startMoveLineTips(); break;
        default: director.findPosToCompleteMission();
    }
}

bool IsOver(const GameDirector& director) {
    return director.MatchState() == GameState_None;
}

// The end sequence after the last turn gets a count of frames of its own.
bool Settle(GameDirector& director, const RandomGameLimits& limits, Recorder& recorder) {
    bool ending = false;
    for (int frame = 0; frame < sim::kMaxFramesInTurn; ++frame) {
        if (IsOver(director)) return true;
        if (director.MatchState() == GameState_WaitSwap && !sim::IsSwapShowing(director.level())) return true;
        // The flag lets the count restart once. Without it the count would go back to 0 in each
        // frame of the end sequence, and a sequence that hangs would not be reported.
        if (!ending && director.MatchState() == GameState_AllComplete) {
            ending = true;
            frame = 0;
        }
        if (limits.forgetKeptAnswers) {
            BoardChanges::note();
            SourceChanges::note();
        }
        director.matchGameLoop(sim::kFrameTime);
        recorder.FrameEnded(director.level());
    }
    return false;
}

}  // namespace

std::string PlayRandomGame(const std::string& levelText, Dice& dice, RandomGameLimits limits) {
    GameDirector& director = sim::LoadBattle(levelText, dice.Between(1, 1'000'000'000));
    // Set up before the skills and the start, so that messages from both reach the digest.
    Recorder recorder(limits.digest);
    AddSkills(director, dice, limits.mix);
    sim::InvariantCheck invariants(director);
    director.gameStart();
    // The turn's action comes last and is settled at the top of the next round, so what the final
    // round starts is not played out. A booster that has no effect is no fault, but a missing or
    // refused move is.
    for (int turn = 0; turn < limits.turns; ++turn) {
        const std::string where = "turn " + std::to_string(turn) + ": ";
        if (!Settle(director, limits, recorder)) return where + "it does not end";
        if (IsOver(director)) break;
        if (limits.checkInvariants) {
            if (const std::string fault = invariants.AfterTurn(); !fault.empty()) return where + fault;
        }
        if (dice.Percent(25)) {
            UseBoosterOrHint(director, dice);
        } else if (const auto move = sim::ChooseMove(director); !move || !sim::StartMove(director, *move)) {
            return where + "no move is accepted";
        }
    }
    return {};
}

}  // namespace testing_support
