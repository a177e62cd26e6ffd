// PiecesMatchControl: the coins of the bonus, and its fast-forward.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/log/log.h"
#include "engine/turn/game_director.h"
#include "platform/motion/animator/animator.h"
#include "platform/script/lua_state.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

constexpr float kCoinFlyTime = 60 * kUnitTime;
constexpr float kShortestStep = kUnitTime / 2.0f;
// Far beyond any bonus that ends. One that does not is possible: on a board of thousands of cells each refill can
// bring in the next match, and a script may hold one of the engine's locks.
constexpr int kMostSteps = 200'000;

void AnnounceCoins() {
    Stage().SendUIAction("ConisChange");
}

bool IsBonusOver() {
    return Stage().status == BattleStatus_GameOver || Engine().MatchState() == GameState_None;
}

// The missions are met, so the battle is won with the score as it stands, rather than waiting for ever.
void EndUnendingBonus(float step) {
    Log::LogError("[battle] the bonus does not end: the battle ends as it stands");
    Engine().SetMatchState(GameState_GameOver);
    Engine().matchGameLoop(step);
}

}  // namespace

void PiecesMatchControl::Earn(int coins) {
    using Limits = std::numeric_limits<int>;
    totol_gold_ = static_cast<int>(std::clamp<int64_t>(int64_t{totol_gold_} + coins, Limits::min(), Limits::max()));
}

void PiecesMatchControl::add_gold(PiecesEffectType effect) {
    if (effect == PiecesEffect_Fish || effect == PiecesEffect_Vertical || effect == PiecesEffect_Horizontal) Earn(1);
    if (effect == PiecesEffect_Bomb) Earn(2);
}

void PiecesMatchControl::BeginBonus() {
    is_mission_clear_ = true;
    Earn(win_gold_);
    AnnounceCoins();
}

bool PiecesMatchControl::CoinStep(PiecesEffectType effect, Vec3 position) {
    if (!is_mission_clear_) return true;
    effect == PiecesEffect_Color ? Earn(quanxiao_gold_) : add_gold(effect);
    if (is_skip_balance_) {
        AnnounceCoins();
        return false;
    }
    create_coinis_to_balance(position);
    return true;
}

void PiecesMatchControl::create_coinis_to_balance(Vec3 position) {
    Node* canvas = FindExpected("/Canvas");
    Node* coin = canvas ? Pools().spwanFrame(FrameType::coin_fly) : nullptr;
    if (!coin) return AnnounceCoins();
    SetGroupOrder(coin, BattleOrderInLayer::Coins_Fly);
    coin->SetParent(canvas);
    coin->SetPosition(position);
    coin->SetLocalScale(Vec3(0.4f));
    if (auto* animator = coin->GetInChildren<tf::Animator>()) animator->Play("coins_collect_collect");
    PlaySound(BattleSound::gold_fly);

    BattleTweens().Move(coin, coins_target_, kCoinFlyTime);
    BattleTweens().Scale(coin, 1.2f, kCoinFlyTime).OnComplete([this, coin] {
        // The fast-forward has announced the final total, and the coin waits for the end of the battle.
        if (is_skip_balance_) return;
        ReleaseNode(coin);
        AnnounceCoins();
    });
}

void PiecesMatchControl::set_is_skip_balance() {
    if (is_skip_balance_ || !is_mission_clear_) return;
    if (Engine().isBusy()) {
        throw std::logic_error("the bonus cannot be fast-forwarded inside the engine's step: wait for the next Update");
    }
    is_skip_balance_ = true;
    Stage().fastForwarding = true;
    Engine().setMsgDispatchLimit(std::make_shared<MsgDispatch::TypeList>(std::initializer_list{
        Msg_BombMatch, Msg_VerticalMatch, Msg_HorizontalMatch, Msg_ColorMatch, Msg_FishStartFly, Msg_GameOver}));

    const float step = std::max(tf::Time().delta, kShortestStep);
    // The script's call waits for the rest of the bonus, which kMostSteps bounds.
    const tf::UntimedWork bonus;
    for (int steps = 0; !IsBonusOver(); ++steps) {
        if (steps == kMostSteps) return EndUnendingBonus(step);
        Engine().matchGameLoop(step);
    }
}
