/*
 * Chains the flight into a single timeline: wait for the delay, start the curve, wait out its
 * time, then release the node and report the mission.
 */
#include "client/battle/effects/collect_flight.h"

#include "client/battle/effects/fish_animation.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/mission_targets.h"

bool FlyToMission(tf::Node& node, const CollectFlight& flight) {
    const std::optional<tf::Vec3> target = MissionTargetPosition(flight.mission);
    if (!target) return false;

    const tf::Tweens tweens = BattleTweens();
    const tf::Handle<tf::Node> flier(node);
    // A handle is captured, as the node may be gone by the time the delay ends.
    const auto leave = [flier, target, start = flight.start] {
        if (flier) flier->Add<FishAnimation>().PlayBezierFly(*target, start, kMissionFlyTime);
    };
    const auto arrive = [flier, mission = flight.mission] {
        // PlayBezierFly counts from when the component was added, so this one must not stay on a
        // node that goes back to the pool.
        if (auto* animation = flier ? flier->Get<FishAnimation>() : nullptr) animation->Destroy();
        ReleaseNode(flier);
        ReportTargetComplete(mission);
    };
    const tf::Tween sequence = tweens.Sequence().Wait(flight.delay).Call(leave).Wait(kMissionFlyTime).Call(arrive);
    if (flight.shrinks) {
        sequence.Insert(flight.shrinkDelay,
                        tweens.Scale(node, kMissionArrivalScale, 40 * kUnitTime).SetEase(tf::Ease::InQuart));
    }
    return true;
}
