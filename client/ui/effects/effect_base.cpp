/*
 * Switches the effect's node on, polls its parts in its updates and, once none is still busy,
 * switches the node off and calls back. The parts are gathered once in OnStart, so ones added
 * later are not waited for. Without parts, a run ends at its first update.
 */
#include "client/ui/effects/effect_base.h"

#include "client/ui/animation/delay.h"
#include "platform/base/event.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/particles/particle_system.h"
#include "platform/scene/node.h"

namespace {

// The handles outlast a pooled node's uses, as the parts are looked for only once.
template <class Part>
std::vector<tf::Handle<Part>> PartsOf(const tf::Node& root) {
    std::vector<tf::Handle<Part>> parts;
    for (Part* part : root.GetAllInChildren<Part>()) parts.push_back(tf::Handle<Part>::Lasting(part));
    return parts;
}

}  // namespace

void EffectBase::OnCreate() {
    node().SetActive(false);
}

void EffectBase::Play() {
    isPlaying = true;
    node().SetActive(true);
}

void EffectBase::OnStart() {
    particles_ = PartsOf<tf::ParticleSystem>(node());
    animators_ = PartsOf<tf::Animator>(node());
    delays_ = PartsOf<Delay>(node());
}

void EffectBase::OnUpdate() {
    if (isPlaying && HasFinished()) End();
}

bool EffectBase::HasFinished() const {
    for (const auto& animator : animators_) {
        // One that is switched off would never get to its end.
        if (animator && animator->IsRunning() && !animator->HasPlayedThrough()) return false;
    }
    for (const auto& system : particles_) {
        if (system && !system->IsStopped()) return false;
    }
    for (const auto& delay : delays_) {
        if (delay && !delay->isPlayed) return false;
    }
    return true;
}

void EffectBase::End() {
    node().SetActive(false);
    isPlaying = false;
    // Comes last, so that a callback may call Play: were the node switched off after it, the new
    // run would stop at once.
    tf::CallCopy(callBack_, &node());
}
