// A player who never waits: moves overlap running effects, under every mix of the rule switches.
#include <random>

#include "engine/turn/match/match_control.h"
#include "tests/engine/fixtures/battle.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using RestlessPlayer = EngineTest;

// The test's own choices, apart from the engine's generators.
class Dice {
public:
    explicit Dice(uint32_t seed) : generator_(seed) {}
    // Gives 0 to limit - 1, so limit must be positive. The plain remainder keeps the draws the
    // same with every standard library, which the standard distributions do not promise.
    int Below(int limit) { return static_cast<int>(generator_() % limit); }
    bool Flip() { return Below(2) == 0; }
    // The column is drawn in its own statement, before the row. As two arguments of one call, the
    // draws could happen in either order and a seed would no longer name one game.
    Cell AnyCell() {
        const int column = Below(kSize);
        return {column, Below(kSize)};
    }

    // Must match the width and height of BusyLevel, or moves would miss part of the board.
    static constexpr int kSize = 7;

private:
    std::mt19937 generator_;
};

// Sets shared static configuration, so it has to run before the Battle that plays under it. Adding
// or moving a rule shifts all later draws and changes what each seed plays.
void MixRules(Dice& dice) {
    for (int* rule : {&MatchConfig::Cof_DropModel, &MatchConfig::Cof_EffectWithColor, &MatchConfig::Cof_MatchSquare,
                      &MatchConfig::Cof_ColorWithColorMatchModel}) {
        *rule = 1 + dice.Below(2);
    }
    // These two take 0 or 1, unlike the four above, which take 1 or 2.
    for (int* mode : {&MatchConfig::Cof_VerticalMatchUnlockType, &MatchConfig::Cof_BombPropMatchHandleType}) {
        *mode = dice.Below(2);
    }
    for (bool* rule :
         {&MatchConfig::Cof_NormalMatchWaitDrop, &MatchConfig::Cof_NeedCombineProcess,
          &MatchConfig::Cof_ColorEffectMatchCombineEnable, &MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch}) {
        *rule = dice.Flip();
    }
    for (float* pause :
         {&MatchConfig::Cof_ColorEffectMatchEachWaitTime, &MatchConfig::Cof_EffectColorWithEffectEachWaitTime}) {
        *pause = dice.Flip() ? 0.0f : 0.05f;
    }
}

// A seed plays 5 rounds of 200 frames with one attempt in each, so 1000 attempts at most. The
// 100000 moves cannot run out and end the game.
Level BusyLevel() {
    Level level{".......", "..O....", ".....L.", ".W.....", "....O..", ".......", "......."};
    level.Element({0, 0}, Ele_MagicStone, 2, Direction_Top).Element({6, 0}, Ele_MagicBox, 2);
    level.Element({3, 0}, Ele_RocketShell, 3, Place_Vertical).Element({2, 2}, Ele_Jam).Element({3, 4}, Ele_IceBox);
    level.Element({5, 2}, Ele_Vine, 3).Element({1, 1}, Ele_Honey, 3).Element({5, 5}, Ele_Fly, 2);
    return level.Elements({{3, 3}, {4, 3}}, Ele_Ice, 3).Moves(100000);
}

void ScatterSpecials(GameDirector& director, Dice& dice) {
    GameDirector::EffectCounts specials;
    // Counts through the enum's values, so the kinds from fish to colour must stay consecutive.
    // Each gets one to three pieces.
    for (int effect = PiecesEffect_Fish; effect <= PiecesEffect_Color; ++effect) {
        specials.emplace_back(static_cast<PiecesEffectType>(effect), 1 + dice.Below(3));
    }
    director.randomChangeToEffectPieces(specials, {});
}

// Two thirds of the attempts are swaps (8 of 12), and each of the other actions comes up once in
// 12. Results are ignored, since many attempts are bound to be refused, such as a swap over the
// edge of the board. The target is drawn even when it goes unused, so every call takes four draws.
void Fidget(GameDirector& director, Dice& dice) {
    const Cell from = dice.AnyCell();
    const Cell to = from + MatchDefine::FourCoorDirectionList[dice.Below(4)];
    switch (dice.Below(12)) {
        case 0: director.tryClickEffectPiecesMatch(from.column, from.row); break;
        case 1: director.useCrossMatchItem(from.column, from.row); break;
        case 2: director.useBombPropAtColumnRow(from.column, from.row); break;
        case 3: director.useRandomMatchProp(); break;
        default: director.trySwapPieces(from.column, from.row, to.column, to.row);
    }
}

TEST_F(RestlessPlayer, EveryTurnEndsAndLeavesNothingLocked) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Dice dice(seed);
        ResetEngine();
        // Follows the reset, so that no switch of the previous seed is left over.
        MixRules(dice);
        Battle battle(BusyLevel(), seed);
        for (int round = 0; round < 5; ++round) {
            ScatterSpecials(battle.director(), dice);
            battle.Settle();
            for (int frame = 0; frame < 200; ++frame) {
                Fidget(battle.director(), dice);
                battle.Step();
            }
            // Only now do the effects get time to finish. Within the loop above, each attempt
            // lands on whatever is still running.
            battle.Settle();
            ASSERT_FALSE(battle.Result());
            ASSERT_EQ(battle.BrokenInvariant(), "");
        }
    }
}

}  // namespace
