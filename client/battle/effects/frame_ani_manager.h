// Plays the battle's short frame animations: pooled nodes that run one animator state and go back to the pool.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "client/battle/pools/effect_types.h"
#include "client/battle/stage/battle_controls.h"
#include "engine/board/geometry.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"

namespace MatchThree {
struct MsgColorMatch;
struct MsgColorWithNormalEffectMatch;
}  // namespace MatchThree

namespace MatchEffect {
class BreakEffect;
}

namespace tf {
class Animator;
}

using CreateSkeletonDelegate = std::function<void()>;

// Its waits are timelines of the battle. A missing pool, template or node shows nothing.
class FrameAniManager final : public BattleControl<FrameAniManager> {
public:
    static constexpr bool kListens = false;

    // The state, offset and sorting order that belong to the type.
    void Play(tf::Vec3 position, FrameType type);
    // A colour bomb's ball, which shoots at each target in turn and bursts.
    void Play(tf::Vec3 position, FrameType type, const MatchThree::MsgColorMatch& msgData);
    void Play(tf::Vec3 position, FrameType type, const MatchThree::MsgColorWithNormalEffectMatch& msgData);
    // The delegate is called when the animation has played through, or at once when there is none to play.
    void Play(tf::Vec3 position, FrameType type, CreateSkeletonDelegate createDelegate);
    // With the place, scale and turn of `go`. A penguin then flies to its mission; any other type stays.
    void Play(const tf::Node* go, FrameType type);
    // One edge of a hint's outline, which the caller releases.
    tf::Animator* Play(tf::Vec3 position, FrameType type, bool isRotate);
    // Stops the timers that fade the outlines, and nothing else: the other shows still go back to the pool and run
    // their follow-ups, so that a penguin still counts for its mission.
    void StopHintAni();

    // The marker of a collection hole, on the edge that pieces leave by. It stays for the battle.
    void PlayExit(tf::Vec3 position, MatchThree::CoordinateInt coordinateInt);
    // An arrow along the gravity.
    void PlayDirection(tf::Vec3 position, MatchThree::CoordinateInt coordinateInt);
    // The engine has added the moves already; the counter shows the old number until the effect is over.
    void PlayAddStep(tf::Vec3 position, int step);

    // The ids are the engine's, of the beam's left or upper half and of the other.
    void PlayBreakEffect(tf::Vec3 position, bool isHorizontal, uint64_t leftId, uint64_t rightId);
    void BrokenBreakEffect(uint64_t matchId, tf::Vec3 brokenPosition);
    // Whether the half of that id is running and can still be broken.
    bool HasBreakEffect(uint64_t matchId) const { return breakEffects_.contains(matchId); }

private:
    std::unique_ptr<tf::Scope> hintTimers_ = std::make_unique<tf::Scope>();
    std::unordered_map<uint64_t, tf::Handle<MatchEffect::BreakEffect>> breakEffects_;
};

// Plays the state on the node's own animator, and answers that. Null without the node or an animator.
tf::Animator* PlayState(tf::Node* node, std::string_view state);
// Ends when the animator's state has played through, and also when the animator is gone or has stopped running.
tf::Routine PlayedThrough(tf::Handle<tf::Animator> animator);
// Releases the pooled node once the state of its own animator has played through, unless it was deactivated first.
// One without an animator goes back at once, as nothing would ever end its show.
void ReleaseWhenPlayed(tf::Node* node);
