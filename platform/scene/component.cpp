#include "platform/scene/component.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace tf {
namespace {

// For each class, by its number (kinds.h), the per-frame hooks that it leaves as they are, learnt from the first of its
// components to reach each. Whether a class overrides a hook does not change, so the later ones are never listed for
// those hooks: a pool's fresh copies are enabled by the hundred in a frame when a board bursts. Main thread only.
std::vector<std::array<bool, 4>>& IgnoredHooks() {
    static std::vector<std::array<bool, 4>> hooks;
    return hooks;
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateRunning();
}

void Component::Destroy() {
    if (created_) World::Current().doomedComponents_.push_back(Handle<Component>::Lasting(this));
}

Handle<RunningRoutine> Component::StartRoutine(Routine routine) {
    if (!node_->IsActiveInWorld()) {
        LogWarning("a routine cannot start on the inactive node " + node_->Path());
        return nullptr;
    }
    if (!routines_) routines_ = std::make_unique<Scope>();
    return tf::StartRoutine(*routines_, std::move(routine));
}

void Component::StopRoutines() {
    routines_.reset();
}

void Component::Ignore(Tick tick) {
    ignored_[static_cast<size_t>(tick)] = true;
    std::vector<std::array<bool, 4>>& hooks = IgnoredHooks();
    if (classNumber_ >= hooks.size()) hooks.resize(classNumber_ + 1);
    hooks[classNumber_][static_cast<size_t>(tick)] = true;
    World::Current().Unlist(*this, static_cast<size_t>(tick));
}

void Component::LogFailure(const std::exception& error) const {
    LogException("a component of " + node_->Path(), error);
}

void Component::Create() {
    if (std::exchange(created_, true)) return;
    static_assert(kTickCount == 4);
    if (classNumber_ < IgnoredHooks().size()) {
        const std::array<bool, 4>& known = IgnoredHooks()[classNumber_];
        for (size_t tick = 0; tick < kTickCount; ++tick) ignored_[tick] = ignored_[tick] || known[tick];
    }
    Call(&Component::OnCreate);
}

void Component::UpdateRunning() {
    if (!node_->IsActiveInWorld()) StopRoutines();
    const bool running = created_ && !finished_ && enabled_ && node_->IsActiveInWorld();
    if (running == running_) return;
    running_ = running;
    World::Current().SetListed(*this, running);
    Call(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Finish() {
    if (std::exchange(finished_, true)) return;
    UpdateRunning();
    // A component outlives its world only once the world's lists are gone with it.
    if (queued_ && World::Exists()) World::Current().Unqueue(*this);
    if (created_) Call(&Component::OnDestroy);
}

}  // namespace tf
