// Shows what the engine reports about matches: pieces going, specials being made and fired, and their combinations.
// It also counts the coins of the bonus that ends a won level, and can fast-forward that bonus.
#pragma once

#include "client/battle/stage/battle_controls.h"
#include "engine/board/enums.h"
#include "engine/board/messages/effect_messages.h"
#include "platform/base/math.h"

class PiecesMatchControl final : public BattleControl<PiecesMatchControl> {
public:
    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msg) override;
    void gameOver() override { is_mission_clear_ = false; }

    // The direction in which a blast at that cell jolts the board.
    static MatchThree::CoordinateInt GetPieceCoordinateInChessBoard(int column, int row);

    // The bonus, for the scripts. They hear of coins through the UI action "ConisChange".

    void set_win_gold(int num) { win_gold_ = num; }
    void set_quanxiao_gold(int num) { quanxiao_gold_ = num; }
    // In the world.
    void set_conis_target(tf::Vec3 position) { coins_target_ = position; }
    int get_total_gold() const { return totol_gold_; }
    // The coins of a fish, a line clearer or a bomb, unannounced.
    void add_gold(MatchThree::PiecesEffectType effect);
    // Plays the rest of the bonus unseen, inside this call. Before the bonus it does nothing, and inside a message's
    // delivery it throws.
    void set_is_skip_balance();

private:
    // The bodies are in match_specials.cpp.
    void ShowLine(MatchThree::CoordinateInt cell, bool horizontal, uint64_t firstId, uint64_t secondId);
    void ShowBomb(const MatchThree::MsgBombMatch& msg);
    void ShowColorBomb(const MatchThree::MsgColorMatch& msg);
    void ShowFishLaunch(const MatchThree::MsgFishStartFly& msg);

    // The bodies are in match_coins.cpp.
    void BeginBonus();
    void Earn(int coins);
    // Earns the coins of a special that goes off at `position`. Answers whether it is to be shown.
    bool CoinStep(MatchThree::PiecesEffectType effect, tf::Vec3 position);
    void create_coinis_to_balance(tf::Vec3 position);

    bool is_mission_clear_ = false;
    bool is_skip_balance_ = false;
    int totol_gold_ = 0;
    int win_gold_ = 50;
    int quanxiao_gold_ = 4;
    tf::Vec3 coins_target_{0.0f};
};
