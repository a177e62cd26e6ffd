/*
 * Takes a pooled node for a frame type, places it, sets its sorting order and animator state, and
 * leaves it to a routine that releases it once the state has played through. The table supplies
 * state, order and offset for the plain shows, while markers, hints and penguins set their own.
 * Hint outlines stay with the caller, and their timers live in a scope of their own. Break effects
 * are found again through a map that holds the same effect under the ids of both its halves.
 */
#include "client/battle/effects/frame_ani_manager.h"

#include <algorithm>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/break_effect.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/mission_targets.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/log/log.h"
#include "engine/turn/game_director.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/tween/tween.h"
#include "platform/ui/widgets/text.h"

using namespace MatchThree;
using tf::Animator;
using tf::Handle;
using tf::Node;
using tf::Routine;
using tf::Vec3;

namespace {

using Order = BattleOrderInLayer;

// Seconds until a hint's outline changes to its last state.
constexpr float kHintLastTime = 5.0f;
constexpr float kPenguinFlyTime = 0.8f;

// How a type is shown. A row that leaves out the later fields keeps the template's sorting order
// and gets no offset.
struct Show {
    FrameType type;
    const char* state;
    // Nothing leaves the template's.
    std::optional<int> order = {};
    // In tiles.
    tf::Vec2 offset{0.0f};
    void (*setOrder)(Node*, int) = SetGroupOrder;
};

const Show kShows[] = {
    {FrameType::vine, "locket_break", Order::Effect_Vine},
    {FrameType::fly_frame, "rocket_fly", Order::Effect_Fly, {}, SetAllOrders},
    {FrameType::fly_comprose_frame, "compose", Order::Effect_Fly},
    {FrameType::jelly_1, "jellycake_1_vanish", Order::Effect_Jelly, {-0.5f, -0.5f}},
    {FrameType::jelly_2, "jellycake_2_vanish", Order::Effect_Jelly, {-0.5f, -0.5f}},
    {FrameType::jelly_3, "jellycake_3_vanish", Order::Effect_Jelly, {-0.5f, 0.5f}},
    {FrameType::jelly_4, "jellycake_4_vanish", Order::Effect_Jelly, {-0.5f, 0.5f}},
    {FrameType::jelly_5, "jellycake_5_vanish", Order::Effect_Jelly, {0.5f, 0.5f}},
    {FrameType::jelly_6, "jellycake_6_vanish", Order::Effect_Jelly, {0.5f, 0.5f}},
    {FrameType::jelly_7, "jellycake_7_vanish", Order::Effect_Jelly, {0.5f, -0.5f}},
    {FrameType::jelly_8, "jellycake_8_vanish", Order::Effect_Jelly, {0.5f, -0.5f}},
    {FrameType::jellycake_bg, "jellycake_blast", Order::Effect_Jelly, {0.5f, -0.5f}},
    {FrameType::jellycake_up, "jellycake_up_blast", Order::Effect_Jelly, {0.5f, -0.5f}},
    {FrameType::zhizhuwang_lump_start, "zhizhuwang1_start", Order::MarshMallowLump},
    {FrameType::zhizhuwang_lump_vanish, "zhizhuwang1_vanish", Order::MarshMallowLump},
    {FrameType::zhizhuwang_net_start, "start"},
    {FrameType::zhizhuwang_net_vanish, "vanish"},
    {FrameType::effqizi_composed, "merge_start", Order::Effect_qizi_light},
    {FrameType::prop_throw, "throw_start", Order::Effect_Throw},
    {FrameType::jam, "change"},
    {FrameType::fly_tip, "flytip_start", Order::FlyTip, {}, SetAllOrders},
};

// A type without a row plays its template's default state.
Node* StartShow(Vec3 position, FrameType type) {
    // Null when there is nothing to show; the callers pass that on to routines that accept it.
    Node* node = Pools().spwanFrame(type);
    if (!node) return nullptr;
    node->SetPosition(position);
    const Show* show = std::ranges::find(kShows, type, &Show::type);
    if (show == std::end(kShows)) return node;
    // The offset is added in the parent's space, after the world position has been set. With tiles
    // of 1 unit, jelly_1 moves by (-0.5, -0.5).
    node->SetLocalPosition(node->LocalPosition() + Vec3(show->offset * TileSize(), 0.0f));
    if (show->order) show->setOrder(node, *show->order);
    PlayState(node, show->state);
    return node;
}

// Unlike StartShow, this takes the position in the parent's space.
Node* SpawnMarker(FrameType type, Vec3 position, float turn, int order) {
    Node* node = Pools().spwanFrame(type);
    if (!node) return nullptr;
    node->SetLocalPosition(position);
    Turn(node, turn);
    SetGroupOrder(node, order);
    return node;
}

// What points a picture that is drawn facing up along one of the four directions.
std::optional<float> TurnFromUp(CoordinateInt direction) {
    // Positive angles turn counter-clockwise, so left is 90 and right is -90. A diagonal or a zero
    // direction gives nothing, and the callers then leave the picture unturned.
    if (direction == MatchDefine::CoorDirection_Top) return 0.0f;
    if (direction == MatchDefine::CoorDirection_Bottom) return 180.0f;
    if (direction == MatchDefine::CoorDirection_Left) return 90.0f;
    if (direction == MatchDefine::CoorDirection_Right) return -90.0f;
    return std::nullopt;
}

// A node that a view put away before its state had played through is the view's: it stops being watched.
bool WasPutAway(const Node* node) {
    // A null node does not count as put away, so a show that had no node still gets as far as its
    // follow-up.
    return node && !node->IsActiveInWorld();
}

// The handle and the delegate are taken by value because the routine outlives the call that
// started it; references could dangle after the first wait.
Routine FinishShow(Handle<Node> node, CreateSkeletonDelegate followUp = {}) {
    if (node) co_await PlayedThrough(node->Get<Animator>());
    // Leaving here skips the follow-up as well as the release.
    if (WasPutAway(node)) co_return;
    if (followUp) followUp();
    ReleaseNode(node);
}

Routine CollectPenguin(Handle<Node> penguin) {
    co_await PlayedThrough(penguin->Get<Animator>());
    if (WasPutAway(penguin)) co_return;
    PlayState(penguin, "penguin_collect");
    // Without a target the penguin plays its collecting state where it is, and nothing is
    // reported.
    if (const std::optional<Vec3> target = MissionTargetPosition(Mission_BearBottomIce)) {
        // It counts even if its animation, and with that the node, ends before the move does.
        const tf::Tweens tweens = BattleTweens();
        tweens.Move(penguin, *target, kPenguinFlyTime);
        tweens.After(kPenguinFlyTime, [] { ReportTargetComplete(Mission_BearBottomIce); });
    }
    co_await tf::Seconds(kUnitTime);
    // A second routine watches the collecting state, and does nothing if the node has gone by
    // then.
    ReleaseWhenPlayed(penguin);
}

}  // namespace

Animator* PlayState(Node* node, std::string_view state) {
    Animator* animator = node ? node->Get<Animator>() : nullptr;
    if (animator) animator->Play(state);
    return animator;
}

// The handle is tested again after each frame, as the animator may be destroyed during the wait.
Routine PlayedThrough(Handle<Animator> animator) {
    while (animator && animator->IsRunning() && !animator->HasPlayedThrough()) co_await tf::NextFrame();
}

void ReleaseWhenPlayed(Node* node) {
    if (node) StartBattleRoutine(FinishShow(node));
}

void FrameAniManager::Play(Vec3 position, FrameType type) {
    Node* node = StartShow(position, type);
    // This one type is timed by its particles instead of an animator: it is released after the
    // time that StartParticles answers.
    if (!node || type != FrameType::quanxiao_quanxiao) return ReleaseWhenPlayed(node);
    BattleTweens().After(ParticleManager::StartParticles(node), [ball = Handle(node)] { ReleaseNode(ball); });
}

void FrameAniManager::Play(Vec3 position, FrameType type, CreateSkeletonDelegate createDelegate) {
    // When StartShow answers null the routine still runs, and calls the delegate without waiting.
    StartBattleRoutine(FinishShow(StartShow(position, type), std::move(createDelegate)));
}

void FrameAniManager::Play(const Node* go, FrameType type) {
    Node* node = go ? Pools().spwanFrame(type) : nullptr;
    if (!node) return;
    // Must be read before the node takes over the turn of `go`, or the two would always match. The
    // absolute value is needed because a quaternion and its negative are the same turn; below
    // 0.9999 the two differ by more than about 1.6 degrees.
    const bool isTurned = std::abs(glm::dot(node->Rotation(), go->Rotation())) < 0.9999f;
    node->SetLocalPosition(go->Position());
    node->SetLocalScale(go->LocalScale());
    node->SetRotation(go->Rotation());
    if (type != FrameType::penguin) return;

    SetGroupOrder(node, Order::Coins_Fly);
    PlayState(node, isTurned ? "penguin_x_start" : "penguin_y_start");
    StartBattleRoutine(CollectPenguin(node));
}

Animator* FrameAniManager::Play(Vec3 position, FrameType type, bool isRotate) {
    Node* node = SpawnMarker(type, position, isRotate ? 90.0f : 0.0f, Order::Effect_MoveHint);
    Animator* animator = PlayState(node, "tips1");
    if (!animator) return nullptr;
    animator->speed = 1.0f;
    // The timer belongs to hintTimers_ and not to the battle's timelines, which is what lets
    // StopHintAni end it alone.
    tf::Tweens(*hintTimers_).After(kHintLastTime, [animator] { animator->Play("tips3"); }).SetTarget(animator);
    return animator;
}

void FrameAniManager::StopHintAni() {
    // Replacing the scope drops the old timers and leaves an empty one ready, since the next hint
    // uses it without a test for null.
    hintTimers_ = std::make_unique<tf::Scope>();
}

void FrameAniManager::PlayExit(Vec3 position, CoordinateInt coordinateInt) {
    // It is drawn facing down.
    const std::optional<float> turn = TurnFromUp(-coordinateInt);
    // Half a tile takes the marker from the middle of the cell to its edge. Any direction but the
    // four leaves it in the middle.
    if (turn) position += 0.5f * TileSize().y * Vec3(coordinateInt.column, coordinateInt.row, 0.0f);
    PlayState(SpawnMarker(FrameType::exit, position, turn.value_or(0.0f), Order::Effect_Exit), "exit_breath");
}

void FrameAniManager::PlayDirection(Vec3 position, CoordinateInt coordinateInt) {
    // Any direction but the four leaves the arrow pointing up.
    Node* arrow =
        SpawnMarker(FrameType::direction, position, TurnFromUp(coordinateInt).value_or(0.0f), Order::Direction);
    PlayState(arrow, "direction");
    ReleaseWhenPlayed(arrow);
}

void FrameAniManager::PlayAddStep(Vec3 position, int step) {
    constexpr float kPulseTime = 0.4f;
    constexpr float kEffectTime = 1.1f;
    if (Node* effect = ShowEffectFor("eff_addstep", kEffectTime)) {
        effect->SetLocalScale(Vec3(1.0f));
        effect->SetLocalPosition(position);
        PlayState(effect, "add_step_start_2");
    }
    PlaySound(BattleSound::steps_add);

    const tf::Tweens tweens = BattleTweens();
    // Set before the counter is looked up, so the update goes out even when the panel has none. It
    // comes after 0.8 seconds, as the two pulses of 0.4 end.
    tweens.After(2.0f * kPulseTime, [] { tf::CallCopy(Stage().onUpdateStep); });
    Node* counter = FindExpected(std::string(kStepPanelPath) + "/TextStepRemain");
    if (!counter) return;
    // With 15 moves in the engine after 5 were added, this shows 10 until the update.
    if (auto* text = counter->Get<tf::Text>()) text->SetText(std::to_string(Engine().getRemainStep() - step));
    tweens.Sequence()
        .Append(tweens.Scale(counter, 1.2f, kPulseTime).SetEase(tf::Ease::InExpo))
        .Append(tweens.Scale(counter, 1.0f, kPulseTime));
}

void FrameAniManager::PlayBreakEffect(Vec3 position, bool isHorizontal, uint64_t leftId, uint64_t rightId) {
    Node* node = Pools().spwanFrame();
    auto* effect = node ? node->Get<MatchEffect::BreakEffect>() : nullptr;
    // A node without the component cannot end its own show, so it goes straight back.
    if (!effect) return ReleaseNode(node);

    effect->LeftId = leftId;
    effect->RightId = rightId;
    // The manager is held by handle, as the effect may outlast it; the node is released in either
    // case. Erasing an id that BrokenBreakEffect has already taken out does nothing.
    effect->OnDespawn = [self = Handle(this)](MatchEffect::BreakEffect& ended) {
        ReleaseNode(&ended.node());
        if (!self) return;
        self->breakEffects_.erase(ended.LeftId);
        self->breakEffects_.erase(ended.RightId);
    };
    // Both ids are entered before the effect is played, so that ending it at any point finds them
    // there to erase.
    breakEffects_[leftId] = effect;
    breakEffects_[rightId] = effect;
    isHorizontal ? effect->PlayHorizontalMatch(position) : effect->PlayVerticalMatch(position);
}

void FrameAniManager::BrokenBreakEffect(uint64_t matchId, Vec3 brokenPosition) {
    // Taking the entry out means that a half can be broken once: a second call with the same id
    // ends in the error below, while the other half keeps its own entry.
    const auto entry = breakEffects_.extract(matchId);
    if (!entry) return Log::LogError("[match] could not found the match break effect: " + std::to_string(matchId));
    if (MatchEffect::BreakEffect* effect = entry.mapped()) effect->PlayBrokenAt(brokenPosition, matchId);
}
